#pragma once

#include "scriptedprompts.h"
#include "workdir.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Writes the aircraft file `name` (folders made as needed) and a velm.ini
// whose [Prefs] LastUsedAd names it, plus `morePrefs` lines.
bool useAircraft(const WorkDir &dir, const QByteArray &aircraft, const QString &name = "aircraft/test.ad",
                 const QByteArray &morePrefs = QByteArray());

// The 80/100 kg loading example: Pilot (arm 1000, 80) and Main fuel
// (arm 1200, 100), metric, with the envelope (1000, 600), (1000, 1000),
// (1200, 1000), (1200, 600).
extern const QByteArray kExampleAircraft;

// Scripted prompts that run `during` while a message box is "up", as a
// real box would let focus events through, and note how deeply message
// boxes were nested.
class ReenteringPrompts : public ScriptedPrompts
{
public:
    int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                const QStringList &buttons, int defaultButton = 0, int escapeButton = -1) override;

    std::function<void()> during;
    int depth = 0;
    int deepest = 0;
};

// The messages asked whose text is `text`.
int countAsked(const ScriptedPrompts &prompts, const QString &text);
