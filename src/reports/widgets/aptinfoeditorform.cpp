#include "aptinfoeditorform.h"

#include "airportpage.h"
#include "htmlpagetext.h"
#include "prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

namespace {

enum Label { Icao, Name, Country, Region, Geographic, Frequencies, Runways, Comments, Fuel, Operator, Image };

const char *const kLabelNames[] = {"ICAOTextLabel",     "NameTextLabel",     "CountryTextLabel",
                                   "RegionTextLabel",   "GeographicTextLabel", "FrequenciesTextLabel",
                                   "RunwaysTextLabel",  "CommentsTextLabel", "FuelTextLabel",
                                   "OperatorTextLabel", "ImageTextLabel"};

template <typename Layout>
Layout *nested(const char *name)
{
    auto *layout = new Layout;
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

} // namespace

AptInfoEditorForm::AptInfoEditorForm(Prompts &prompts, QWidget *parent, const QString &name, bool modal,
                                     Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_prompts(prompts)
{
    setObjectName(name.isEmpty() ? QStringLiteral("Form1") : name);
    setModal(modal);
    setSizeGripEnabled(true);
    buildWidgets();
    languageChange();
    const QSize hint = minimumSizeHint();
    resize(qMax(hint.width(), 550), qMax(hint.height(), 550));
    setTabOrder(m_icao, m_name);
    setTabOrder(m_name, m_country);
    setTabOrder(m_country, m_geographic);
    setTabOrder(m_geographic, m_comment);
    setTabOrder(m_comment, m_freq);
    setTabOrder(m_freq, m_fuel);
    setTabOrder(m_fuel, m_rwy);
    setTabOrder(m_rwy, m_operator);
    setTabOrder(m_operator, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_ok);
    setTabOrder(m_ok, m_images);
    connect(m_add, &QPushButton::clicked, this, &AptInfoEditorForm::add_clicked);
    connect(m_remove, &QPushButton::clicked, this, &AptInfoEditorForm::remove_clicked);
    connect(m_ok, &QPushButton::clicked, this, &AptInfoEditorForm::ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AptInfoEditorForm::buildWidgets()
{
    for (int i = 0; i <= Image; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QLatin1String(kLabelNames[i]));
    }
    const auto line = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto multi = [this](const char *name) {
        auto *edit = new QPlainTextEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_icao = line("ICAOLineEdit");
    m_name = line("NameLineEdit");
    m_country = line("CountryLineEdit");
    m_region = line("RegionLineEdit");
    m_geographic = multi("GeographicMultiLineEdit");
    m_freq = multi("FreqMultiLineEdit");
    m_rwy = multi("RwyMultiLineEdit");
    m_comment = multi("CommentMultiLineEdit");
    m_fuel = multi("FuelMultiLineEdit");
    m_operator = multi("OprMultiLineEdit");
    m_images = new QListWidget(this);
    m_images->setObjectName(QStringLiteral("ImgListBox"));
    m_add = button("AddButton");
    m_remove = button("RemoveButton");
    m_ok = button("OKButton");
    m_cancel = button("CancelButton");

    auto *form = new QVBoxLayout(this);
    form->setObjectName(QStringLiteral("Form1Layout"));
    form->setContentsMargins(11, 11, 11, 11);
    form->setSpacing(6);
    auto *stack = nested<QVBoxLayout>("Layout33");
    form->addLayout(stack);

    auto *row1 = nested<QHBoxLayout>("Layout6");
    auto *grid = nested<QGridLayout>("Layout4");
    grid->addWidget(m_labels[Icao], 0, 0);
    grid->addWidget(m_icao, 0, 1);
    grid->addWidget(m_labels[Name], 0, 2);
    grid->addWidget(m_name, 0, 3);
    grid->addWidget(m_labels[Country], 1, 0);
    grid->addWidget(m_country, 1, 1);
    grid->addWidget(m_labels[Region], 1, 2);
    grid->addWidget(m_region, 1, 3);
    row1->addLayout(grid);
    stack->addLayout(row1);

    auto *row2 = nested<QHBoxLayout>("Layout8");
    auto *left = nested<QVBoxLayout>("Layout2");
    auto *right = nested<QVBoxLayout>("Layout1");
    const auto pair = [](QVBoxLayout *column, QLabel *label, QWidget *edit) {
        column->addWidget(label);
        column->addWidget(edit);
    };
    pair(left, m_labels[Geographic], m_geographic);
    pair(left, m_labels[Frequencies], m_freq);
    pair(left, m_labels[Runways], m_rwy);
    pair(right, m_labels[Comments], m_comment);
    pair(right, m_labels[Fuel], m_fuel);
    pair(right, m_labels[Operator], m_operator);
    row2->addLayout(left);
    row2->addLayout(right);
    stack->addLayout(row2);

    auto *row3 = nested<QHBoxLayout>("Layout32");
    auto *images = nested<QVBoxLayout>("Layout12");
    pair(images, m_labels[Image], m_images);
    auto *buttons = nested<QVBoxLayout>("Layout31");
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    row3->addLayout(images);
    row3->addLayout(buttons);
    stack->addLayout(row3);
}

void AptInfoEditorForm::languageChange()
{
    setWindowTitle(tr("Form1"));
    const char *const texts[] = {"ICAO",     "Name",     "Country",  "Region",   "Geographic info", "Frequencies",
                                 "Runways",  "Comments", "Fuel",     "Operator", "Images"};
    for (int i = 0; i <= Image; ++i)
        m_labels[i]->setText(tr(texts[i]));
    m_add->setText(tr("Add"));
    m_remove->setText(tr("Remove"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    m_images->clear();
}

void AptInfoEditorForm::loadAirport(const QString &icao)
{
    m_code = icao;
    m_pagePath = QStringLiteral("airport/%1.html").arg(icao);
    if (!isPlainCode(icao))
        return;
    QFile file(m_pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty())
        setPage(readAirportPage(decodeHtmlPage(bytes)));
}

AirportPage AptInfoEditorForm::page() const
{
    AirportPage p;
    p.icao = m_icao->text();
    p.info = m_name->text();
    p.country = m_country->text();
    p.region = m_region->text();
    p.spatial = m_geographic->toPlainText();
    p.freq = m_freq->toPlainText();
    p.rwy = m_rwy->toPlainText();
    p.comment = m_comment->toPlainText();
    p.fuel = m_fuel->toPlainText();
    p.opr = m_operator->toPlainText();
    for (int i = 0; i < m_images->count(); ++i)
        p.images << m_images->item(i)->text();
    return p;
}

void AptInfoEditorForm::setPage(const AirportPage &p)
{
    m_icao->setText(p.icao);
    m_name->setText(p.info);
    m_country->setText(p.country);
    m_region->setText(p.region);
    m_geographic->setPlainText(p.spatial);
    m_freq->setPlainText(p.freq);
    m_rwy->setPlainText(p.rwy);
    m_comment->setPlainText(p.comment);
    m_fuel->setPlainText(p.fuel);
    m_operator->setPlainText(p.opr);
    m_images->clear();
    m_images->addItems(p.images);
}

void AptInfoEditorForm::add_clicked()
{
    const QString file = m_prompts.openFileName(this, tr("Open Image"), QStringLiteral("airport/img"),
                                                QStringLiteral("Images (*.gif *.jpg *.png *.xpm)"));
    if (file.isEmpty())
        return;
    std::printf("You chose to open this file: %s \n", qPrintable(file));
    std::fflush(stdout);
    m_images->addItem(file);
}

void AptInfoEditorForm::remove_clicked()
{
    delete m_images->currentItem();
}

void AptInfoEditorForm::ok_clicked()
{
    std::printf("AptInfoEditorForm::ok_clicked\n");
    std::fflush(stdout);
    const auto cannotWrite = [this](const QString &path) {
        m_prompts.message(Prompts::Kind::Warning, this, QStringLiteral("Velmora"),
                          tr("Cannot write to file - %1").arg(path), {tr("OK")});
    };
    if (!isPlainCode(m_code)) {
        cannotWrite(m_pagePath);
        return;
    }
    // The page as it stands now: the editor rewrites only its sections.
    QByteArray old;
    QFile file(m_pagePath);
    if (QFileInfo(m_pagePath).isFile() && file.open(QIODevice::ReadOnly))
        old = file.readAll();
    file.close();
    const QString oldText = decodeHtmlPage(old);
    QString text;
    if (!old.isEmpty() && !hasAirportPageMarkers(oldText)) {
        const QString backup = m_pagePath + QLatin1Char('~');
        const int answer = m_prompts.message(
            Prompts::Kind::Question, this, QStringLiteral("Velmora"),
            tr("%1 has no sections the editor can fill in, so its text is not shown here.\n\n"
               "Replace it with the page edited here? The old page is kept as %2.")
                .arg(m_pagePath, backup),
            {tr("Replace"), tr("Cancel")}, 1, 1);
        if (answer != 0)
            return;
        QSaveFile copy(backup);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(old) != old.size() || !copy.commit()) {
            cannotWrite(backup);
            return;
        }
        text = writeAirportPage(page());
    } else {
        text = old.isEmpty() ? writeAirportPage(page()) : mergeAirportPage(oldText, page());
    }
    if (!saveAirportPageText(m_pagePath, text)) {
        cannotWrite(m_pagePath);
        return;
    }
    reject();
}

void openAptInfoEditor(Prompts &prompts, QWidget *parent, const QString &icao)
{
    AptInfoEditorForm form(prompts, parent, QStringLiteral("aptinfoeditor"), true);
    form.setWindowTitle(QStringLiteral("%1 - %2").arg(QStringLiteral("Velmora"),
                                                      QObject::tr("Airport Information Editor")));
    form.loadAirport(icao);
    form.exec();
}
