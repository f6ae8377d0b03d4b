#include "massbalancedlg.h"

#include "aircraftfile.h"
#include "cinifile.h"
#include "editor.h"
#include "massbalancegadget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

MassBalanceDlg::MassBalanceDlg(Prompts &prompts, Runner &runner, QWidget *parent, const QString &name, bool modal,
                               Qt::WindowFlags flags, const QString &settingsFile)
    : QDialog(parent, flags)
    , m_runner(runner)
    , m_settingsFile(settingsFile)
{
    setObjectName(name.isEmpty() ? QStringLiteral("MassBalanceDlg") : name);
    setModal(modal);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("MassBalanceDlg"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    m_sheet = new MassBalanceGadget(prompts, this, QStringLiteral("mb"));
    layout->addWidget(m_sheet, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 12, 12, 12);
    buttons->setSpacing(6);
    m_edit = new QPushButton(tr("Edit"), this);
    m_edit->setObjectName(QStringLiteral("buttonEdit"));
    m_edit->setAutoDefault(true);
    m_dismiss = new QPushButton(tr("Dismiss"), this);
    m_dismiss->setObjectName(QStringLiteral("buttonCancel"));
    m_dismiss->setAutoDefault(true);
    buttons->addWidget(m_edit);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_dismiss);
    layout->addLayout(buttons);

    resize(638, 440);

    connect(m_sheet, &MassBalanceGadget::aircraftChanged, this, &MassBalanceDlg::aircraftChanged);
    connect(m_dismiss, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edit, &QPushButton::clicked, this, &MassBalanceDlg::edit);
}

void MassBalanceDlg::edit()
{
    // The current aircraft as every loading sheet reads it.
    const QString file = currentAircraftFile(m_settingsFile);
    CIniFile ini(m_settingsFile);
    ini.Load();
    const QString editor = ini.GetString(QStringLiteral("Prefs"), QStringLiteral("Editor"), QString());
    std::printf("MassBalanceDlg::edit\n");
    std::fflush(stdout);
    // Nothing is reported when the editor cannot be started; nothing is
    // reloaded when it closes.
    openInEditor(m_runner, editor, file);
}

void MassBalanceDlg::aircraftChanged()
{
    std::printf("MassBalanceDlg::aircraftChanged\n");
    std::fflush(stdout);
}

void MassBalanceDlg::print()
{
    std::printf("MassBalanceDlg::print\n");
    std::fflush(stdout);
}
