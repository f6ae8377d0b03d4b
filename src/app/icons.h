#pragma once

#include <QPixmap>

// The small colour icons of the menus and toolbars, drawn in code. Only
// valid once the application object exists.
namespace Icons {

QPixmap open();       // 16 x 13
QPixmap save();       // 14 x 14
QPixmap print();      // 16 x 14
QPixmap zoom();       // 17 x 17
QPixmap route();      // 17 x 17
QPixmap globe();      // 16 x 16
QPixmap airport();    // 16 x 16
QPixmap navaids();    // 16 x 16
QPixmap airspace();   // 16 x 16
QPixmap track();      // 16 x 16
QPixmap shade();      // 32 x 32
QPixmap window();     // 32 x 32
QPixmap live();       // 16 x 16

} // namespace Icons
