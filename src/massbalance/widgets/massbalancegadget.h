#pragma once

#include "aircraftfile.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class EnvelopePanel;
class Prompts;
class QLabel;
class QLineEditSubClass;
class QPushButton;

// The loading sheet: the current aircraft's item stations with
// arm, maximum and an editable weight, beside the envelope panel; below
// them the aircraft button and the legend. It computes the total weight and
// centre of gravity as loaded and at zero fuel whenever a weight field
// loses the focus, and hands them to its envelope panel. Choosing another
// aircraft file makes it the current one (velm.ini [Prefs] LastUsedAd) and
// emits aircraftChanged(). Every message box goes through `prompts`.
class MassBalanceGadget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = AircraftDefinition::kMaxStations;
    static const char *const kZeroWeightText;
    static const char *const kTooManyStationsText;

    // Builds the widgets, loads the current aircraft and computes once.
    explicit MassBalanceGadget(Prompts &prompts, QWidget *parent = nullptr, const QString &name = QString(),
                               Qt::WindowFlags flags = {});

    // Loads the current aircraft into the rows and resets the
    // envelope panel's bounds. With no current aircraft only the bounds.
    void loadAircraft();
    // Adds up the loaded stations and hands the results to the panel, or
    // shows the zero-weight message (once per edit, never nested); then
    // repaints the panel.
    void compute();
    // Loads and computes again when the current aircraft, or its file,
    // is not what this sheet last loaded; the weights the pilot typed stay
    // otherwise. True when it reloaded.
    bool reloadIfChanged();

    // Read access (the printed loading sheet, tests).
    std::optional<int> units() const { return m_units; }
    int stationCount() const { return m_stationCount; }
    int fuelStation() const { return m_fuelStation; }
    QString stationName(int row) const;
    QString stationArm(int row) const;
    QString stationMaximum(int row) const;
    QString stationWeight(int row) const;
    // The weight typed is a number above the station's maximum.
    bool weightOverMaximum(int row) const;
    QLineEditSubClass *weightField(int row) const;
    QLabel *headingLabel(int column) const;   // 0 ITEM, 1 ARM, 2 MAX, 3 WEIGHT
    QPushButton *aircraftButton() const { return m_aircraftButton; }
    EnvelopePanel *envelopePanel() const { return m_panel; }

public slots:
    void onAircraftButton();
    void focusOut();
    void _textChanged();
    void test();

signals:
    void aircraftChanged();

private:
    struct Row {
        QLabel *name = nullptr;
        QLabel *arm = nullptr;
        QLabel *maximum = nullptr;
        QLineEditSubClass *weight = nullptr;
    };

    void buildWidgets();
    void showAircraft(const AircraftDefinition &aircraft);
    void weightEdited(int row);
    void showOverMaximum(int row);
    void reportZeroWeight();

    Prompts &m_prompts;
    std::array<Row, kRows> m_rows;
    std::array<QLabel *, 4> m_headings{};
    EnvelopePanel *m_panel = nullptr;
    QPushButton *m_aircraftButton = nullptr;

    int m_stationCount = 0;
    int m_fuelStation = -1;
    std::optional<int> m_units;
    // What the last load read: its current-aircraft path and definition.
    bool m_loadedOnce = false;
    QString m_loadedPath;
    AircraftDefinition m_loaded;

    bool m_showingBox = false;       // a message box of the sheet is up (re-entry guard)
    bool m_zeroReported = false;     // shown since the last edit or load
};
