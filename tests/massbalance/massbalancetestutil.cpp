#include "massbalancetestutil.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QByteArray kExampleAircraft = "[Options]\nName=Example\nUnits=0\n"
                                    "[LoadingSheet]\n0=Pilot,1000,80\n1=Main fuel,1200,100\n"
                                    "[CGEnvelope]\n0=1000,600\n1=1000,1000\n2=1200,1000\n3=1200,600\n"
                                    "[Performance]\nTAS=105\nFuelFlow=32\n";

bool useAircraft(const WorkDir &dir, const QByteArray &aircraft, const QString &name, const QByteArray &morePrefs)
{
    const QString folder = QFileInfo(name).path();
    if (!QDir(dir.path()).mkpath(folder))
        return false;
    return dir.write(name, aircraft)
           && dir.write("velm.ini", "[Prefs]\nLastUsedAd=" + name.toLatin1() + "\n" + morePrefs);
}

int ReenteringPrompts::message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                               const QStringList &buttons, int defaultButton, int escapeButton)
{
    ++depth;
    deepest = std::max(deepest, depth);
    if (during)
        during();
    const int answer = ScriptedPrompts::message(kind, parent, caption, text, buttons, defaultButton, escapeButton);
    --depth;
    return answer;
}

int countAsked(const ScriptedPrompts &prompts, const QString &text)
{
    return int(std::count_if(prompts.asked().begin(), prompts.asked().end(),
                             [&text](const ScriptedPrompts::Asked &a) { return a.text == text; }));
}
