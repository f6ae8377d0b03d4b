#pragma once

#include <QDialog>
#include <QString>

class Prompts;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct AirportPage;

// The airport information editor: reads the sections of a page
// ("airport/<code>.html" in the working folder) into its fields, lets the
// pilot fill them in and attach images, and rewrites the page on OK.
class AptInfoEditorForm : public QDialog
{
    Q_OBJECT

public:
    // `name` is the object name ("Form1" when empty). `prompts` answers the
    // image chooser and the write warning; it must outlive the form.
    AptInfoEditorForm(Prompts &prompts, QWidget *parent = nullptr, const QString &name = QString(),
                      bool modal = false, Qt::WindowFlags flags = {});

    // Sets the page path for `icao` and reads that page into the fields. A
    // page that is missing, unreadable or empty, or a code that is not a
    // plain code (which never names a file), leaves the fields empty.
    void loadAirport(const QString &icao);
    // "airport/<code>.html"; empty before loadAirport.
    QString pagePath() const { return m_pagePath; }

    // The fields as a page, and a page into the fields.
    AirportPage page() const;
    void setPage(const AirportPage &page);

public slots:
    // Caption "Form1", the label and button texts; empties the image list.
    void languageChange();
    // Chooses an image (starting in "airport/img") and appends its path.
    void add_clicked();
    // Removes the image list's current entry; nothing when there is none.
    void remove_clicked();
    // Writes the page whole: over a page with marker comments only the
    // sections change (mergeAirportPage). A page without any marker is
    // replaced only after the pilot agrees, and is kept as "<path>~" first.
    // On success the dialog closes; when the page cannot be written (or the
    // pilot declines) the old page stays, "Cannot write to file - <path>"
    // is shown (not when declined) and the dialog stays open with the edits.
    void ok_clicked();

private:
    void buildWidgets();

    Prompts &m_prompts;
    QString m_code;
    QString m_pagePath;
    QLabel *m_labels[11] = {};
    QLineEdit *m_icao = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_region = nullptr;
    QPlainTextEdit *m_geographic = nullptr;
    QPlainTextEdit *m_freq = nullptr;
    QPlainTextEdit *m_rwy = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QPlainTextEdit *m_fuel = nullptr;
    QPlainTextEdit *m_operator = nullptr;
    QListWidget *m_images = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Runs the editor for `icao` modally as a child of `parent` ("aptinfoeditor",
// caption "Velmora - Airport Information Editor") and destroys it.
void openAptInfoEditor(Prompts &prompts, QWidget *parent, const QString &icao);
