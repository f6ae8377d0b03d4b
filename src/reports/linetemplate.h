#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// One fixed-width line of a text log: `length` fill characters with the
// marker character at each marker column (columns counted from 0; markers
// at or past the length are left out). Texts go two characters after their
// marker, overwriting whatever is there, and the markers are set again
// afterwards: a text too long for its column runs into the next one but
// never removes a marker. What runs past the line's length is cut.
class LineTemplate
{
public:
    LineTemplate(QChar fill, QChar marker, std::vector<int> markers, int length);

    // The line (without its end-of-line) with texts[i] placed at marker i;
    // texts beyond the last marker are ignored, and no texts give the bare
    // template.
    QString line(const QStringList &texts = {}) const;

private:
    QString m_blank;
    QChar m_marker;
    std::vector<int> m_markers;
};
