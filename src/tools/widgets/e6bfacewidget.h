#pragma once

#include <QImage>
#include <QWidget>

// The E6B computer's face: the slide rule of E6BGeometry and PaintE6BFace
// over the whole widget, with the hairline on top. The left button held
// while the mouse moves turns the inner scale so that its index (or, with
// the offset 80, its rate index at 60) follows the pointer; the right
// button held turns the hairline to the pointer. Rotation, hairline and
// offset start at 0.
class E6BFaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit E6BFaceWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Offset in degrees added against the drag of the inner scale: 0 for
    // the index at 10, 80 for the rate index at 60. Applies from the next
    // drag on.
    void setOffset(int degrees) { m_offset = degrees; }
    int offset() const { return m_offset; }
    // Angles in whole degrees anticlockwise from the positive x axis; any
    // value is accepted (the tables reduce it).
    void setRotation(int degrees);
    int rotation() const { return m_rotation; }
    void setHairline(int degrees);
    int hairline() const { return m_hairline; }

    // The face as the widget shows it at `size` pixels (device pixel ratio
    // 1, the widget's font resolution): face, then hairline. An empty size
    // gives a null image.
    QImage render(const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Draws the face (without the hairline) into m_face when the size or
    // the rotation changed since it was last drawn.
    void updateFace(const QSize &size, qreal ratio);

    int m_offset = 0;
    int m_rotation = 0;
    int m_hairline = 0;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    QSize m_paintedSize;  // widget pixels of the last paint; the drag centre
    QImage m_face;        // the face at m_faceRotation, without the hairline
    int m_faceRotation = 0;
};
