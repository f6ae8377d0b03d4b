#pragma once

#include <QDialog>

#include <functional>

class Prompts;
class QComboBox;
class QListWidget;
class QTabWidget;
class Runner;

// The preferences: three tabs ("General", "Configuration", "Vector Data")
// over an OK button. Every choice is written to the settings file at once;
// there is no cancel. "General" holds the five lists of PreferenceLists;
// "Configuration" opens the settings file in the user's editor and shows
// the owner's name; "Vector Data" moves vector layers between "Available:"
// and "Selected:", switching exactly the layer an entry shows, and then
// asks the map to reload its vector layers.
class TabDialog : public QDialog
{
    Q_OBJECT

public:
    // `settingsFile` is the file read and written (velm.ini in the program);
    // `vectorLayersChanged` runs after each layer switched on or off (the
    // map reloads them; may be empty). Messages go through `prompts`, the
    // editor through `runner`.
    TabDialog(Prompts &prompts, Runner &runner, const QString &settingsFile,
              std::function<void()> vectorLayersChanged, QWidget *parent = nullptr,
              const QString &name = QString(), bool modal = true);

    QTabWidget *tabs() const { return m_tabs; }

private slots:
    // "Startup script": the settings file in the user's editor.
    void but3_clicked();
    // "<": the current "Selected:" entry to "Available:", its layer off.
    void but1_clicked();
    // ">": the current "Available:" entry to "Selected:", its layer on.
    void but2_clicked();
    // The lists of the "General" tab: each writes the chosen index to its
    // key; the style also says it takes effect at the next start.
    void cbStyle_activated(int index);
    void cbMouseWheel_activated(int index);
    void cbLatLonStyle_activated(int index);
    void cbAirspaceLineStyle_activated(int index);
    void cbDrawingStyle_activated(int index);

private:
    QWidget *buildGeneral();
    QWidget *buildConfiguration();
    QWidget *buildVectorData();
    // Writes entry `index` of list `list` of PreferenceLists.
    void choose(int list, int index);
    // Tells the user the settings file could not be written.
    void notWritten();
    // Moves the current entry of `from` to `to` and switches its layer.
    void moveLayer(QListWidget *from, QListWidget *to, bool on);

    Prompts &m_prompts;
    Runner &m_runner;
    QString m_settingsFile;
    std::function<void()> m_vectorLayersChanged;
    QTabWidget *m_tabs;
    QListWidget *m_available = nullptr;
    QListWidget *m_selected = nullptr;
};
