#include "uitripkitdlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox *box(QWidget *parent, const char *name)
{
    auto *b = new QCheckBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

uiTripKitDlg::uiTripKitDlg(QWidget *parent, const QString &name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name.isEmpty() ? QStringLiteral("uiTripKitDlg") : name);
    setModal(modal);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    cbMapwin = box(this, "cbMapwin");
    layout->addWidget(cbMapwin);
    cbTripKit = box(this, "cbTripKit");
    layout->addWidget(cbTripKit);

    frame3 = new QFrame(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setFrameShape(QFrame::StyledPanel);
    frame3->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QVBoxLayout(frame3);
    frameLayout->setContentsMargins(11, 11, 11, 11);
    frameLayout->setSpacing(6);
    cbRouteFull = box(frame3, "cbRouteFull");
    cbRouteLegs = box(frame3, "cbRouteLegs");
    cbFlightLog = box(frame3, "cbFlightLog");
    cbPlanningLog = box(frame3, "cbPlanningLog");
    cbMassBalance = box(frame3, "cbMassBalance");
    cbPrintBackground = box(frame3, "cbPrintBackground");
    for (QCheckBox *b : {cbRouteFull, cbRouteLegs, cbFlightLog, cbPlanningLog, cbMassBalance, cbPrintBackground})
        frameLayout->addWidget(b);
    layout->addWidget(frame3);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    buttonOk = new QPushButton(this);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    buttons->addWidget(buttonOk);
    buttonCancel = new QPushButton(this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(true);
    buttons->addWidget(buttonCancel);
    layout->addLayout(buttons);

    languageChange();
    resize(minimumSizeHint());

    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbTripKit, &QCheckBox::toggled, this, [this] { tripkit_toggle(); });
}

void uiTripKitDlg::languageChange()
{
    setWindowTitle(tr("Trip Kit"));
    cbMapwin->setText(tr("Current Window"));
    cbTripKit->setText(tr("Trip Kit"));
    cbRouteFull->setText(tr("Chart - Route Full"));
    cbRouteLegs->setText(tr("Chart - Route Legs"));
    cbFlightLog->setText(tr("Flight Log"));
    cbPlanningLog->setText(tr("Planning Log"));
    cbMassBalance->setText(tr("Mass && Balance"));
    cbPrintBackground->setText(tr("Print background fill"));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence(tr("Alt+O")));
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence(tr("Alt+C")));
}

void uiTripKitDlg::tripkit_toggle()
{
}
