/*
 * Lets the user turn the E6B face and choose which index the drag holds. The constructor puts the
 * face above a row of controls and gives it all spare height. A click on a radio button reaches
 * radioButtonClicked as an id, which becomes the face's offset, and the face uses that offset in
 * later drags.
 */
#include "e6bdlg.h"

#include "e6bfacewidget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

E6BDlg::E6BDlg(QWidget *parent, const QString &name, bool modal)
    : QDialog(parent)
    , m_face(new E6BFaceWidget(this))
    , m_radios(new QButtonGroup(this))
{
    setObjectName(name.isEmpty() ? QStringLiteral("E6BDlg") : name);
    setModal(modal);
    setSizeGripEnabled(true);
    resize(638, 440);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("radiogroup"));
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(10, 10, 10, 10);
    // The ids follow the order of the texts, "10" getting 0 and "60" getting 1. radioButtonClicked
    // tests these numbers, so a reordered list would swap the offsets.
    int id = 0;
    for (const QString &text : {tr("10"), tr("60")}) {
        auto *radio = new QRadioButton(text, group);
        radio->setObjectName(QStringLiteral("radioButton%1").arg(text));
        groupLayout->addWidget(radio);
        m_radios->addButton(radio, id++);
    }
    // Checking a button from code emits no idClicked, so nothing is printed here. The face's own
    // starting offset of 0 already matches.
    m_radios->button(0)->setChecked(true);

    auto *dismiss = new QPushButton(tr("Dismiss"), this);
    dismiss->setObjectName(QStringLiteral("buttonDismiss"));
    dismiss->setAutoDefault(true);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(group);
    row->addStretch();
    row->addWidget(dismiss);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_face, 1);
    layout->addLayout(row);

    connect(m_radios, &QButtonGroup::idClicked, this, &E6BDlg::radioButtonClicked);
    connect(dismiss, &QPushButton::clicked, this, &QDialog::accept);
}

void E6BDlg::radioButtonClicked(int id)
{
    std::printf("Radio button #%d clicked\n", id);
    std::fflush(stdout);
    if (id == 0)
        m_face->setOffset(0);
    else if (id == 1)
        m_face->setOffset(80);
}
