#include "playcontrol.h"

#include "altgadget.h"
#include "asigadget.h"
#include "digadget.h"
#include "hudgadget.h"
#include "tsigadget.h"
#include "vsigadget.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QHBoxLayout *row(const char *name, int margin)
{
    auto *layout = named(new QHBoxLayout, name);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(5);
    return layout;
}

} // namespace

PlayControl::PlayControl(QWidget *parent, const QString &name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name.isEmpty() ? QStringLiteral("PlayControl") : name);
    setModal(modal);
    setSizeGripEnabled(false);

    auto *layout = named(new QVBoxLayout(this), "PlayControlLayout");
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);

    buildSixPack(layout);
    buildLines(layout);
    buildButtons(layout);

    languageChange();
    resize(QSize(712, 204).expandedTo(minimumSizeHint()));

    connect(m_rewind, &QPushButton::clicked, this, &PlayControl::pushButtonRew_clicked);
    connect(m_back, &QPushButton::clicked, this, &PlayControl::pushButtonBack_clicked);
    connect(m_play, &QPushButton::clicked, this, &PlayControl::pushButtonPlay_clicked);
    connect(m_forward, &QPushButton::clicked, this, &PlayControl::pushButtonFwd_clicked);
    connect(m_exit, &QPushButton::clicked, this, &PlayControl::pushButtonPause_clicked);
    connect(m_sixPackBox, &QCheckBox::clicked, this, &PlayControl::checkBoxSixPack_clicked);
}

void PlayControl::buildSixPack(QBoxLayout *parentLayout)
{
    m_sixPack = named(new QFrame(this), "frameSixPack");
    parentLayout->addWidget(m_sixPack);
    m_sixPack->setFrameShape(QFrame::StyledPanel);
    m_sixPack->setFrameShadow(QFrame::Raised);
    auto *layout = row("frameSixPackLayout", 5);
    m_sixPack->setLayout(layout);

    m_asi = named(new AsiGadget(m_sixPack), "AsiGadget1");
    m_hud = named(new HudGadget(m_sixPack), "HudGadget1");
    m_alt = named(new AltGadget(m_sixPack), "AltGadget1");
    m_tsi = named(new TsiGadget(m_sixPack), "tsiGadget1");
    m_di = named(new DiGadget(m_sixPack), "diGadget4");
    m_vsi = named(new VsiGadget(m_sixPack), "vsiGadget1");
    m_slider = named(new QSlider(Qt::Vertical, m_sixPack), "slider1");
    m_slider->setTickPosition(QSlider::TicksLeft);
    m_slider->setSingleStep(10);
    m_slider->setPageStep(20);
    m_slider->setValue(50);
    const std::initializer_list<QWidget *> widgets{m_asi, m_hud, m_alt, m_tsi, m_di, m_vsi, m_slider};
    for (QWidget *w : widgets)
        layout->addWidget(w);
}

void PlayControl::buildLines(QBoxLayout *parentLayout)
{
    auto *layout = row("layout3", 0);
    parentLayout->addLayout(layout);

    m_sixPackBox = named(new QCheckBox(this), "checkBoxSixPack");
    layout->addWidget(m_sixPackBox);
    m_position = line("LCDInfo");
    m_positionBox = lineBox("groupBox2", m_position);
    layout->addWidget(m_positionBox);
    m_performance = line("LCDInfoPerformance");
    m_performanceBox = lineBox("groupBox2_2_3", m_performance);
    layout->addWidget(m_performanceBox);
    m_destination = line("LCDInfo_2");
    m_icao = named(new QLineEdit(this), "edtICAO");
    m_icao->setAlignment(Qt::AlignLeft);
    m_destinationBox = lineBox("groupBox1", m_destination, m_icao);
    layout->addWidget(m_destinationBox);
}

void PlayControl::buildButtons(QBoxLayout *parentLayout)
{
    auto *layout = row("layout4", 0);
    parentLayout->addLayout(layout);
    layout->addItem(new QSpacerItem(153, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_rewind = button("pushButtonRew");
    m_back = button("pushButtonBack");
    m_play = button("pushButtonPlay");
    m_play->setCheckable(true);
    m_forward = button("pushButtonFwd");
    m_exit = button("pushButtonExit");
    for (QPushButton *b : {m_rewind, m_back, m_play, m_forward, m_exit})
        layout->addWidget(b);
}

QGroupBox *PlayControl::lineBox(const char *name, QWidget *first, QWidget *second)
{
    auto *box = named(new QGroupBox(this), name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(5);
    auto *inner = named(new QHBoxLayout, (QByteArray(name) + "Layout").constData());
    inner->setAlignment(Qt::AlignTop);
    column->addLayout(inner);
    inner->addWidget(first);
    if (second)
        inner->addWidget(second);
    return box;
}

QLabel *PlayControl::line(const char *name)
{
    auto *label = named(new QLabel(this), name);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setBold(true);
    label->setFont(font);
    label->setFrameShadow(QFrame::Sunken);
    label->setLineWidth(1);
    return label;
}

QPushButton *PlayControl::button(const char *name)
{
    return named(new QPushButton(this), name);
}

void PlayControl::languageChange()
{
    setWindowTitle(tr("Playback"));
    m_sixPackBox->setText(tr("SP"));
    m_positionBox->setTitle(tr("Postion"));
    m_position->setText(tr("2000-01-01 00:00  N00.00  W000.00"));
    m_performanceBox->setTitle(tr("Performance"));
    m_performance->setText(tr("123kt 090deg 25,000ft"));
    m_destinationBox->setTitle(tr("ETA"));
    m_destination->setText(tr("2000-01-01 00:00 0.0nm"));
    m_rewind->setText(tr("Rew"));
    m_back->setText(tr("Previous"));
    m_play->setText(tr("Play"));
    m_forward->setText(tr("Next"));
    m_exit->setText(tr("Quit"));
}

void PlayControl::reject()
{
    setRequested(Close, true);
    QDialog::reject();
}

void PlayControl::hideButtons()
{
    for (QPushButton *b : {m_rewind, m_back, m_play, m_forward, m_exit})
        b->hide();
}

void PlayControl::showButtons()
{
    for (QPushButton *b : {m_rewind, m_back, m_play, m_forward, m_exit})
        b->show();
    setRequested(Close, false);
}

void PlayControl::hideSixPack()
{
    m_sixPack->hide();
}

void PlayControl::showSixPack()
{
    m_sixPack->show();
}

void PlayControl::setSixPackShown(bool on)
{
    m_sixPackBox->setChecked(on);
    checkBoxSixPack_clicked();
}

void PlayControl::pushButtonRew_clicked()
{
    setRequested(Rewind, true);
}

void PlayControl::pushButtonBack_clicked()
{
    setRequested(Play, false);
    setRequested(Back, true);
}

void PlayControl::releasePlay()
{
    setRequested(Play, false);
    m_play->setChecked(false);
}

void PlayControl::pushButtonPlay_clicked()
{
    setRequested(Play, m_play->isChecked());
}

void PlayControl::pushButtonFwd_clicked()
{
    setRequested(Forward, true);
}

void PlayControl::pushButtonPause_clicked()
{
    setRequested(Play, false);
    setRequested(Close, true);
}

void PlayControl::checkBoxSixPack_clicked()
{
    if (m_sixPackBox->checkState() != Qt::Unchecked)
        showSixPack();
    else
        hideSixPack();
}
