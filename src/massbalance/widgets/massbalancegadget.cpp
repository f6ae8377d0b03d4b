#include "massbalancegadget.h"

#include "borderlayout.h"
#include "envelopepanel.h"
#include "loadingsheet.h"
#include "prompts.h"
#include "qlineeditsubclass.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

const char *const MassBalanceGadget::kZeroWeightText =
    "Total weight or zero fuel weight is zero.\nEnsure the aircraft has a FUEL entry";
const char *const MassBalanceGadget::kTooManyStationsText = "Maximum allowable Item stations exceeded";

namespace {

const QString kCaption = QStringLiteral("Velmora");

void trace(const char *line)
{
    std::printf("%s", line);
    std::fflush(stdout);
}

QPixmap disc(const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return pixmap;
}

} // namespace

MassBalanceGadget::MassBalanceGadget(Prompts &prompts, QWidget *parent, const QString &name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_prompts(prompts)
{
    if (!name.isEmpty())
        setObjectName(name);
    buildWidgets();
    resize(638, 440);
    connect(m_aircraftButton, &QPushButton::clicked, this, &MassBalanceGadget::onAircraftButton);
    for (int i = 0; i < kRows; ++i) {
        connect(m_rows[i].weight, &QLineEditSubClass::focusOut, this, &MassBalanceGadget::focusOut);
        connect(m_rows[i].weight, &QLineEdit::textChanged, this, [this, i] { weightEdited(i); });
    }
    loadAircraft();
    compute();
}

void MassBalanceGadget::buildWidgets()
{
    auto *border = new BorderLayout(this, 11, 6);

    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const char *headings[] = {"ITEM", "ARM", "MAX", "WEIGHT"};
    for (int c = 0; c < 4; ++c) {
        m_headings[c] = new QLabel(QString::fromLatin1(headings[c]), this);
        m_headings[c]->setFont(bold);
        if (c > 0)
            m_headings[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_headings[c], 0, c);
    }
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    for (int r = 0; r < kRows; ++r) {
        Row &row = m_rows[r];
        row.name = new QLabel(this);
        row.arm = new QLabel(this);
        row.arm->setFont(courier);
        row.arm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.maximum = new QLabel(this);
        row.maximum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.maximum->setEnabled(false);
        row.weight = new QLineEditSubClass(this, QStringLiteral("weight%1").arg(r));
        row.weight->setFont(courier);
        row.weight->setAlignment(Qt::AlignRight);
        row.weight->setEnabled(false);   // until a station is loaded into the row
        grid->addWidget(row.name, r + 1, 0);
        grid->addWidget(row.arm, r + 1, 1);
        grid->addWidget(row.maximum, r + 1, 2);
        grid->addWidget(row.weight, r + 1, 3);
    }
    grid->setRowStretch(kRows + 1, 1);

    m_panel = new EnvelopePanel(this, QStringLiteral("EnvelopePanel"));
    m_panel->setMinimumSize(250, 150);

    // The envelope is as tall as the sheet, or as a maximum height set from
    // outside allows (the main window's tab keeps it within the part that
    // is visible), from the top.
    auto *envelopeColumn = new QVBoxLayout;
    envelopeColumn->addWidget(m_panel, 1);
    envelopeColumn->addStretch(0);
    auto *centre = new QHBoxLayout;
    centre->addLayout(grid);
    centre->addLayout(envelopeColumn, 1);
    border->addLayout(centre, BorderLayout::Center);

    m_aircraftButton = new QPushButton(QStringLiteral("SelectAircraft"), this);
    m_aircraftButton->setObjectName(QStringLiteral("activeAircraftButton"));
    auto *south = new QHBoxLayout;
    south->addWidget(m_aircraftButton);
    south->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const int size = fontMetrics().height() - 2;
    for (const auto &[colour, text] : {std::pair<QColor, const char *>{Qt::green, "As Loaded"},
                                       std::pair<QColor, const char *>{Qt::red, "Zero Fuel"}}) {
        auto *mark = new QLabel(this);
        mark->setPixmap(disc(colour, size));
        south->addWidget(mark);
        south->addWidget(new QLabel(QString::fromLatin1(text), this));
    }
    border->addLayout(south, BorderLayout::South);
}

void MassBalanceGadget::loadAircraft()
{
    const QString path = currentAircraftFile();
    m_loadedOnce = true;
    m_loadedPath = path;
    m_loaded = AircraftDefinition();
    if (!path.isEmpty()) {
        m_loaded = readAircraftFile(path);
        showAircraft(m_loaded);
    }
    m_panel->resetBounds();
    m_zeroReported = false;
}

void MassBalanceGadget::showAircraft(const AircraftDefinition &aircraft)
{
    // Only loaded stations can be the fuel station (the reader never picks
    // a value beyond the eighth).
    m_fuelStation = aircraft.fuelStation;
    m_stationCount = int(aircraft.stations.size());
    for (int i = 0; i < m_stationCount; ++i) {
        const AircraftStation &s = aircraft.stations[i];
        Row &row = m_rows[i];
        row.name->setText(s.name);
        row.arm->setText(s.arm);
        row.maximum->setText(s.maxWeight);
        row.weight->setText(s.maxWeight);
        row.weight->setModified(false);
        row.weight->setEnabled(true);
    }
    if (!aircraft.name.isEmpty())
        m_aircraftButton->setText(aircraft.name);
    for (int i = m_stationCount; i < kRows; ++i) {
        Row &row = m_rows[i];
        row.name->clear();
        row.arm->clear();
        row.maximum->clear();
        row.weight->clear();
        row.weight->setModified(false);
        // A weight typed into a row without a station would count nowhere.
        row.weight->setEnabled(false);
    }
    m_units = aircraft.units;
    QString arm, weight;
    if (unitHeadings(aircraft.units, &arm, &weight)) {
        m_headings[0]->setText(QStringLiteral("ITEM"));
        m_headings[1]->setText(arm);
        m_headings[3]->setText(weight);
    }
    for (int i = 0; i < kRows; ++i)
        showOverMaximum(i);
    // Shown once the rows are complete: a computation the box lets through
    // (a field losing the focus) sees the whole aircraft.
    if (aircraft.tooManyStations) {
        m_showingBox = true;
        m_prompts.message(Prompts::Kind::Critical, this, kCaption, QString::fromLatin1(kTooManyStationsText),
                          {tr("OK")});
        m_showingBox = false;
    }
}

void MassBalanceGadget::compute()
{
    QVector<StationLoad> loads;
    for (int i = 0; i < m_stationCount; ++i)
        loads.append({sheetNumber(m_rows[i].weight->text()), sheetNumber(m_rows[i].arm->text())});
    const LoadingResult result = computeLoading(loads, m_fuelStation);
    if (result.valid())
        m_panel->setResults(result.asLoadedArm(), result.totalWeight, result.zeroFuelArm(), result.zeroFuelWeight);
    else
        reportZeroWeight();
    m_panel->update();
}

void MassBalanceGadget::reportZeroWeight()
{
    // Showing the box moves the focus, and the field losing it computes
    // again: one box per edit, never one inside another (nor inside the
    // too-many-stations box).
    if (m_showingBox || m_zeroReported)
        return;
    m_showingBox = true;
    m_zeroReported = true;
    m_prompts.message(Prompts::Kind::Critical, this, kCaption, QString::fromLatin1(kZeroWeightText), {tr("OK")});
    m_showingBox = false;
}

bool MassBalanceGadget::reloadIfChanged()
{
    const QString path = currentAircraftFile();
    if (m_loadedOnce && path == m_loadedPath && (path.isEmpty() || readAircraftFile(path) == m_loaded))
        return false;
    loadAircraft();
    compute();
    return true;
}

void MassBalanceGadget::weightEdited(int row)
{
    m_zeroReported = false;
    showOverMaximum(row);
}

void MassBalanceGadget::showOverMaximum(int row)
{
    // Only the text colour is set; an empty palette inherits everything.
    QPalette palette;
    if (weightOverMaximum(row))
        palette.setColor(QPalette::Text, Qt::red);
    m_rows[row].weight->setPalette(palette);
}

bool MassBalanceGadget::weightOverMaximum(int row) const
{
    if (row < 0 || row >= m_stationCount)
        return false;
    const QString maximum = m_rows[row].maximum->text();
    return !maximum.trimmed().isEmpty() && sheetNumber(m_rows[row].weight->text()) > sheetNumber(maximum);
}

void MassBalanceGadget::onAircraftButton()
{
    trace("MassBalanceGadget::onAircraftButton()\n");
    const QString path = m_prompts.openFileName(nullptr, tr("Select aircraft"), QStringLiteral("./aircraft"),
                                                QStringLiteral("*.ad"));
    if (path.isEmpty())
        return;
    std::printf("You chose to open this file: %s \n", qPrintable(path));
    std::fflush(stdout);
    const QString settingsFile = QStringLiteral("velm.ini");
    QString error;
    if (!setCurrentAircraftFile(path, settingsFile, &error)) {
        m_prompts.message(Prompts::Kind::Warning, this, kCaption,
                          tr("The choice of aircraft could not be saved in %1: %2\n\n"
                             "%3 is used until Velmora closes.")
                              .arg(settingsFile, error, path),
                          {tr("OK")});
    }
    loadAircraft();
    compute();
    emit aircraftChanged();
}

void MassBalanceGadget::focusOut()
{
    trace("MassBalanceGadget::focusOut()\n");
    compute();
}

void MassBalanceGadget::_textChanged()
{
    trace("MassBalanceGadget::textChanged\n");
}

void MassBalanceGadget::test()
{
    trace("test test test\n");
}

QString MassBalanceGadget::stationName(int row) const
{
    return row >= 0 && row < kRows ? m_rows[row].name->text() : QString();
}

QString MassBalanceGadget::stationArm(int row) const
{
    return row >= 0 && row < kRows ? m_rows[row].arm->text() : QString();
}

QString MassBalanceGadget::stationMaximum(int row) const
{
    return row >= 0 && row < kRows ? m_rows[row].maximum->text() : QString();
}

QString MassBalanceGadget::stationWeight(int row) const
{
    return row >= 0 && row < kRows ? m_rows[row].weight->text() : QString();
}

QLineEditSubClass *MassBalanceGadget::weightField(int row) const
{
    return row >= 0 && row < kRows ? m_rows[row].weight : nullptr;
}

QLabel *MassBalanceGadget::headingLabel(int column) const
{
    return column >= 0 && column < 4 ? m_headings[column] : nullptr;
}
