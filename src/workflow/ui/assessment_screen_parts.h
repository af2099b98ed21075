#pragma once

// What the assessment screens (the assessment view and the comparison window) share: the status group (a page
// with the status choice and a speed button per status, its letter; a page with the summary of a running
// objection; the objection button below them) and the placing of the assessment frame in its holder.

#include <cstdint>
#include <functional>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QWidget;
class QStackedWidget;

namespace halvorin {

class TFrameAanslagen1;
class THlvBitBtn;
class THlvRadioGroup;
class TNewLabel;
struct TBezwaarSamenvatting;

struct TStatusKnop {
    const char* Tekst; // the radio item and the button's hint
    std::int32_t Code;
    const char* Naam;  // the button's object name
};

struct TStatusGroep {
    QGroupBox* gbStatusEKA = nullptr;
    QStackedWidget* pcStatus = nullptr;
    QWidget* tsStatus = nullptr;
    QWidget* tsBezwaar = nullptr;
    THlvRadioGroup* rgStatus = nullptr;
    std::vector<THlvBitBtn*> Knoppen; // in the order of the choices
    TNewLabel* LIndienenVoor = nullptr;
    TNewLabel* LProFormaOp = nullptr;
    TNewLabel* LInBezwaar = nullptr;
    TNewLabel* LIngediendOp = nullptr;
    TNewLabel* LNaamGebr = nullptr;
    THlvBitBtn* bbBezwaar = nullptr;
    QHBoxLayout* BezwaarRij = nullptr; // the row of the objection button
};

// Builds the group on the owner; a speed button's click calls knopKlik with its status code.
TStatusGroep BouwStatusGroep(QWidget* eigenaar, const std::vector<TStatusKnop>& keuzes,
                             const std::function<void(std::int32_t code)>& knopKlik);
// The objection summary into the labels (the term in the attention style while nothing was filed).
void ToonBezwaarSamenvatting(const TStatusGroep& groep, const TBezwaarSamenvatting& samenvatting);

// Makes the frame in a holder of its own at the end of the row, top-aligned, with the rest of the row empty;
// gives the holder.
QWidget* VoegAanslagFrameToe(QWidget* eigenaar, QHBoxLayout* rij, TFrameAanslagen1*& frame);

// Sizes the frame and its holder: with only the computed side the frame moves left by the width of the
// received side and the holder narrows to what stays visible. The holder's size follows the frame's content.
void PlaatsAanslagFrame(TFrameAanslagen1& frame, QWidget& houder);

} // namespace halvorin
