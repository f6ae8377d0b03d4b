/*
 * Helpers shared by the application tests: they find widgets by their visible text, type into
 * worksheet cells, read results back and prepare a working folder. PageDir builds its members in
 * declaration order, so the folder exists before TEMP points into it, and TEMP is restored before
 * the folder object goes. typeRoute fills the route through typeInto, so a whole route is entered
 * just like a single typed cell.
 */
#include "appfixture.h"

#include "cinifile.h"

#include <QAction>
#include <QDir>
#include <QPdfDocument>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

const QByteArray kWaypoints = "0,_rgn,Oceania,0,0,0,0\n"
                              "1,_cnt,Australia,0,0,0,0\n"
                              "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n"
                              "11,YSCB,CANBERRA,1886,-35.3069,149.195,16\n"
                              "12,YMML,MELBOURNE,434,-37.6733,144.8433,16\n";

QString ini(const QString &section, const QString &key, const QString &def)
{
    CIniFile file("velm.ini");
    file.Load();
    return file.GetString(section, key, def);
}

QAction *findAction(QWidget *window, const QString &text)
{
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

QToolButton *findButton(QWidget *window, const QString &toolTip)
{
    for (QToolButton *b : window->findChildren<QToolButton *>()) {
        if (b->toolTip() == toolTip)
            return b;
    }
    return nullptr;
}

void typeInto(QTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    // A failed check returns from this helper only; the calling test is marked failed but runs on.
    QVERIFY(item);
    QVERIFY(item->flags() & Qt::ItemIsEditable);
    // setText makes the table emit its change signals without opening an editor.
    item->setText(text);
}

QStringList routeIcaos(QTableWidget *table)
{
    QStringList icaos;
    for (int r = 0; r < table->rowCount() && !table->item(r, 0)->text().isEmpty(); ++r)
        icaos << table->item(r, 0)->text();
    return icaos;
}

// Both members are read before TEMP is overwritten. An unset and an empty variable both read as
// empty bytes, so m_set tells them apart.
TempVariable::TempVariable(const QString &value)
    : m_was(qgetenv("TEMP"))
    , m_set(qEnvironmentVariableIsSet("TEMP"))
{
    qputenv("TEMP", value.toLocal8Bit());
}

TempVariable::~TempVariable()
{
    if (m_set)
        qputenv("TEMP", m_was);
    else
        qunsetenv("TEMP");
}

PageDir::PageDir()
    : temp(QDir(dir.path()).absoluteFilePath(QStringLiteral("tmp")))
{
    dir.write("wpt.csv", kWaypoints);
    QDir().mkpath(QStringLiteral("airport"));
    QDir().mkpath(QStringLiteral("tmp"));
}

QString PageDir::absolute(const QString &name) const
{
    return QDir(dir.path()).absoluteFilePath(name);
}

void typeRoute(Fixture &f, const QStringList &icaos)
{
    for (int row = 0; row < icaos.size(); ++row)
        typeInto(f.window->trueTable(), row, 0, icaos[row]);
}

int pdfPages(const QString &file)
{
    QPdfDocument pdf;
    return pdf.load(file) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}
