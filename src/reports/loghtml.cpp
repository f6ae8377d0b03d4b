#include "loghtml.h"

#include "htmlpagetext.h"

QString logHtmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString logHtmlOpening()
{
    return QStringLiteral("<html>\n<head>") + QLatin1String(kLatin1CharsetMeta)
           + QStringLiteral(
               "</head>\n"
               "<body>\n"
               "<!-- Header Line -->\n"
               "<table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"500\" bordercolor=\"#FF0000\">\n"
               "<tr>\n"
               "    <td valign=\"top\" colspan=\"3\" width=\"39%\" height=\"31\"> <p align=\"left\"><font size=\"5\"> "
               "<b>Reg:......-......</b></font></p> </td>\n"
               "    <td valign=\"top\" colspan=\"4\" width=\"61%\" height=\"31\"> <p align=\"right\"><font size=\"5\"> "
               "<b>Date:......-......-......</i></b></font></p> </td>\n"
               "</tr>\n"
               "</table>\n"
               "<!-- Header Line -->\n");
}
