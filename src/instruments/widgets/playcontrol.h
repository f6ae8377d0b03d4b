#pragma once

#include <QDialog>

#include <array>

class AltGadget;
class AsiGadget;
class DiGadget;
class HudGadget;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TsiGadget;
class VsiGadget;

// The playback panel: the six instruments and a slider in the six-pack
// frame, the "SP" check box that shows and hides that frame, the position,
// performance and destination lines, the destination field, and the
// buttons Rew, Previous, Play (a toggle), Next and Quit. It has no timer
// and computes nothing: the buttons only set request flags, which the track
// animation reads and clears on its ticks, writing the lines and feeding
// the instruments in return.
class PlayControl : public QDialog
{
    Q_OBJECT

public:
    // The request flags (each 0 or 1, all 0 at start).
    enum Request { Rewind, Play, Forward, Back, Close };

    // Builds the form, 712 by 204 pixels or its minimum size if larger.
    // `name` is the object name, "PlayControl" when empty.
    explicit PlayControl(QWidget *parent = nullptr, const QString &name = QString(),
                         bool modal = false, Qt::WindowFlags flags = {});

    // Whether `request` is set.
    bool isRequested(Request request) const { return m_requests[request] != 0; }
    // Sets or clears `request`: the Animate command sets Rewind; the
    // animation clears each request it has handled.
    void setRequested(Request request, bool on) { m_requests[request] = on ? 1 : 0; }
    // Playing has reached the last fix: clears Play and releases the Play
    // button, so that the next click plays again.
    void releasePlay();

    // What the animation feeds: the instruments, the three text lines and
    // the destination identifier field.
    AsiGadget *AsiGadget1() const { return m_asi; }
    HudGadget *HudGadget1() const { return m_hud; }
    AltGadget *AltGadget1() const { return m_alt; }
    TsiGadget *tsiGadget1() const { return m_tsi; }
    DiGadget *diGadget4() const { return m_di; }
    VsiGadget *vsiGadget1() const { return m_vsi; }
    QLabel *LCDInfo() const { return m_position; }
    QLabel *LCDInfoPerformance() const { return m_performance; }
    QLabel *LCDInfo_2() const { return m_destination; }
    QLineEdit *edtICAO() const { return m_icao; }

public slots:
    // Sets Close, then hides the panel with the result Rejected (Escape).
    void reject() override;
    // Hide or show the five buttons; showing also clears Close.
    void hideButtons();
    void showButtons();
    // Hide or show the six-pack frame (instruments and slider).
    void hideSixPack();
    void showSixPack();
    // Ticks (`on`) or clears "SP" and shows or hides the six-pack frame
    // to match, as a click on "SP" does.
    void setSixPackShown(bool on);
    // "Rew": sets Rewind.
    void pushButtonRew_clicked();
    // "Previous": clears Play (the button stays down), sets Back.
    void pushButtonBack_clicked();
    // "Play": Play follows the button's new toggle state.
    void pushButtonPlay_clicked();
    // "Next": sets Forward.
    void pushButtonFwd_clicked();
    // "Quit": clears Play, sets Close.
    void pushButtonPause_clicked();
    // Shows the six-pack when the check box is now on or partly on, else
    // hides it.
    void checkBoxSixPack_clicked();

protected slots:
    // Sets the caption and every text of the form.
    void languageChange();

private:
    void buildSixPack(QBoxLayout *parentLayout);
    void buildLines(QBoxLayout *parentLayout);
    void buildButtons(QBoxLayout *parentLayout);
    QGroupBox *lineBox(const char *name, QWidget *first, QWidget *second = nullptr);
    QLabel *line(const char *name);
    QPushButton *button(const char *name);

    std::array<int, 5> m_requests{};

    QFrame *m_sixPack = nullptr;
    AsiGadget *m_asi = nullptr;
    HudGadget *m_hud = nullptr;
    AltGadget *m_alt = nullptr;
    TsiGadget *m_tsi = nullptr;
    DiGadget *m_di = nullptr;
    VsiGadget *m_vsi = nullptr;
    QSlider *m_slider = nullptr;
    QCheckBox *m_sixPackBox = nullptr;
    QGroupBox *m_positionBox = nullptr;
    QLabel *m_position = nullptr;
    QGroupBox *m_performanceBox = nullptr;
    QLabel *m_performance = nullptr;
    QGroupBox *m_destinationBox = nullptr;
    QLabel *m_destination = nullptr;
    QLineEdit *m_icao = nullptr;
    QPushButton *m_rewind = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_forward = nullptr;
    QPushButton *m_exit = nullptr;
};
