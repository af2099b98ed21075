#pragma once

// The shared image module: four lists of 16 x 16 pictures that the house controls and screens pick by index.
// The index of each picture is fixed (the glyph table of the bitmap buttons relies on it); the pictures are
// the program's own, drawn at creation. The module is made on first use, once the application exists, and
// lives until the program ends.

#include <QPixmap>

#include <vector>

namespace halvorin {

class THlvImageList {
public:
    int Count() const { return static_cast<int>(beelden_.size()); }
    int Width() const { return 16; }
    int Height() const { return 16; }
    // The picture at an index; an empty pixmap outside the list.
    QPixmap Beeld(int index) const;
    void Voeg(const QPixmap& beeld) { beelden_.push_back(beeld); }

private:
    std::vector<QPixmap> beelden_;
};

class TdmHlvImages {
public:
    TdmHlvImages();

    THlvImageList imlWaarschuwingen;   // 11 warning and status icons
    THlvImageList imlButtonGlyphs;     // 66 glyphs of the bitmap buttons
    THlvImageList imlKlantTypen;       // 5 client kinds: p, d, o, v, b
    THlvImageList imlEkaStatussen;     // 13 statuses of electronic assessment copies
};

// The image module; nullptr before the application exists.
TdmHlvImages* dmHlvImages();

} // namespace halvorin
