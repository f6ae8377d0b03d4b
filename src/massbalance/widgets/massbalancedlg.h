#pragma once

#include <QDialog>
#include <QString>

class MassBalanceGadget;
class Prompts;
class QPushButton;
class Runner;

// The mass and balance dialog: a loading sheet of its own
// ("mb") over the buttons "Edit" (opens the current aircraft file in the
// user's editor through the runner) and "Dismiss". Message boxes go
// through `prompts`. An aircraft chosen in it becomes the current aircraft
// for everything that reads it afterwards.
class MassBalanceDlg : public QDialog
{
    Q_OBJECT

public:
    // `settingsFile` holds [Prefs] LastUsedAd and Editor.
    MassBalanceDlg(Prompts &prompts, Runner &runner, QWidget *parent = nullptr, const QString &name = QString(),
                   bool modal = false, Qt::WindowFlags flags = {},
                   const QString &settingsFile = QStringLiteral("velm.ini"));

    MassBalanceGadget *sheet() const { return m_sheet; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *dismissButton() const { return m_dismiss; }

private slots:
    void edit();
    void aircraftChanged();
    void print();

private:
    Runner &m_runner;
    QString m_settingsFile;
    MassBalanceGadget *m_sheet = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_dismiss = nullptr;
};
