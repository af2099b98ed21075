/*
 * Draws a header strip with a caption, a breadcrumb path and a row of tabs, and turns mouse clicks
 * on it into callbacks. Each part is a box that measures and paints itself with fonts and colours
 * it takes from the header. Setters store their value and ask for a repaint; positions are worked
 * out later by Layout, which painting and both mouse handlers run before they use a box. Tabs have
 * to be set before one can be chosen, and the tab index before the path, because the path is built
 * with the chosen tab's name in front.
 */
#include "forms/page_header.h"

#include "forms/colour_gradient.h"
#include "forms/house_fonts.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace halvorin {

namespace {

const std::string kRegelEinde = "\r\n";

// The key SetActiveTab compares on both sides. The cast to unsigned char is required, since
// std::tolower is undefined for the negative values a plain char can hold.
std::string KleinEnGetrimd(const std::string& tekst)
{
    std::string uit = Trim(tekst);
    for (char& c : uit)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return uit;
}

QFont ArialFont(int grootte, bool vet)
{
    QFont font = HuisFont("Arial", grootte);
    font.setBold(vet);
    return font;
}

} // namespace

// --- boxes ---

TCustBox::TCustBox(THlvHeader* eigenaar) : header_(eigenaar), font_(eigenaar->font()) {}

// ZetFont has to run first, because it picks the font measured here and, for captions and crumbs,
// resets VPadding. A second line doubles the height including the padding: a font height of 14
// with VPadding 4 gives 22, or 44 for two lines, before the minimum is applied. TekenTekst relies
// on this when it starts the second line at half the height.
void TCustBox::Meet()
{
    ZetFont();
    const QFontMetrics fm(font_);
    // A caption of two lines is as wide as its wider line.
    const std::size_t eind = Caption.find(kRegelEinde);
    int tekstBreedte = 0;
    if (eind == std::string::npos) {
        tekstBreedte = fm.horizontalAdvance(NaarQString(Caption));
    } else {
        tekstBreedte = std::max(fm.horizontalAdvance(NaarQString(Caption.substr(0, eind))),
                                fm.horizontalAdvance(NaarQString(Caption.substr(eind + 2))));
    }
    // A crumb has no minimum width, so short parts and the separators stay close together.
    if (IsKruimel())
        Breedte = tekstBreedte + 2;
    else
        Breedte = std::max(tekstBreedte + 2 * HPadding, THlvHeader::kMinBoxBreedte);
    Hoogte = fm.height() + 2 * VPadding;
    if (eind != std::string::npos)
        Hoogte *= 2;
    Hoogte = std::max(Hoogte, THlvHeader::kMinBoxHoogte);
}

void TCustBox::SetCaption(const std::string& caption)
{
    Caption = caption;
    Meet();
}

// The right edge is exclusive, so a point on the border of two adjoining boxes belongs to one of
// them. Two pixels at the top and bottom do not count: with Y 10 and Hoogte 20 the rows 12 to 27
// hit.
bool TCustBox::Raakt(const QPoint& punt) const
{
    return punt.x() >= X && punt.x() < X + Breedte && punt.y() >= Y + 2 && punt.y() < Y + Hoogte - 2;
}

// Qt::TextSingleLine turns line breaks into spaces, so the two lines are drawn by separate calls.
// The oversized rectangles keep the text from being cut off at the box width; with left and top
// alignment only their corner matters.
void TCustBox::TekenTekst(QPainter& canvas)
{
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(font_);
    canvas.setPen(fontKleur_);
    const int x = X + HPadding;
    const int y = Y + VPadding;
    const int vlag = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    const std::size_t eind = Caption.find(kRegelEinde);
    if (eind == std::string::npos) {
        canvas.drawText(QRect(x, y, 10000, 1000), vlag, NaarQString(Caption));
    } else {
        canvas.drawText(QRect(x, y, 10000, 1000), vlag, NaarQString(Caption.substr(0, eind)));
        canvas.drawText(QRect(x, y + Hoogte / 2, 10000, 1000), vlag, NaarQString(Caption.substr(eind + 2)));
    }
}

void TCustBox::Teken(QPainter& canvas)
{
    ZetFont();
    TekenAchtergrond(canvas);
    TekenTekst(canvas);
}

void TCaptionBox::ZetFont()
{
    VPadding = 0;
    font_ = header_->captionFont_.font;
    fontKleur_ = header_->captionFont_.kleur;
}

// The font is copied from the header on each call, so an underline from an earlier call does not
// stick. OnCheckAdress decides whether the crumb is underlined as a link; it is asked at every
// measurement and every painting, so the handler should be quick and free of side effects. The
// number it fills in is not used here.
void TKruimelBox::ZetFont()
{
    VPadding = 0;
    font_ = header_->kruimelFont_.font;
    fontKleur_ = header_->kruimelFont_.kleur;
    int nummer = 0;
    if (!Adres.empty() && header_->OnCheckAdress && header_->OnCheckAdress(Adres, nummer))
        font_.setUnderline(true);
    if (Hot)
        fontKleur_ = header_->colorKruimelHigh_;
}

TTabBox::TTabBox(THlvHeader* eigenaar) : TCustBox(eigenaar)
{
    VPadding = 4;
}

// Disabled outranks selected. VPadding is left alone here, unlike in the other boxes, so a margin
// given by SetVertMargin survives measuring.
void TTabBox::ZetFont()
{
    const THlvHeader::TKopFont& f =
        !Enabled ? header_->grijsFont_ : (Selected ? header_->selectedTabFont_ : header_->tabFont_);
    font_ = f.font;
    fontKleur_ = f.kleur;
}

void TTabBox::TekenAchtergrond(QPainter& canvas)
{
    const int inflatie = header_->topInflation_;
    // The selected tab is filled one pixel wider on both sides and topInflation_ higher, up to
    // where paintEvent draws its outline.
    if (Selected) {
        canvas.fillRect(QRect(X - 1, Y - inflatie, Breedte + 2, Hoogte + 2 * inflatie),
                        header_->colorTabSelected_);
    } else if (HeeftMeerDan256Kleuren()) {
        TekenKleurverloop(canvas, QRect(X, Y, Breedte, Hoogte), VanQColor(header_->colorTab_),
                          VanQColor(header_->colorTabDisabled_));
    } else {
        canvas.fillRect(QRect(X + 1, Y, Breedte - 2, Hoogte), header_->colorTab_);
    }
}

// --- the header ---

THlvHeader::THlvHeader(QWidget* ouder) : QWidget(ouder)
{
    captionFont_ = {ArialFont(9, true), Qt::white};
    kruimelFont_ = {ArialFont(9, false), Qt::white};
    tabFont_ = {ArialFont(9, false), Qt::black};
    selectedTabFont_ = {ArialFont(9, true), Qt::black};
    grijsFont_ = {ArialFont(9, false), QColor(128, 128, 128)};
    captionBox_ = std::make_unique<TCaptionBox>(this);
    // Without tracking, Qt sends move events only while a button is down, and crumbs would not
    // light up under the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width(), 41);
}

THlvHeader::~THlvHeader() = default;

// Counts requests, not paintings: Qt may merge several update() calls into one paint event.
void THlvHeader::Herteken()
{
    ++hertekenVerzoeken_;
    update();
}

void THlvHeader::SetColorHigh(const QColor& kleur)
{
    colorHigh_ = kleur;
    if (IsDonkereKleur(VanQColor(kleur)))
        kruimelFont_.kleur = Qt::white;
    Herteken();
}

// The test reads the stored high colour, not the one passed in, so a new high colour has to be set
// before this call to count.
void THlvHeader::SetColorLow(const QColor& kleur)
{
    colorLow_ = kleur;
    if (IsLichteKleur(VanQColor(colorHigh_)))
        captionFont_.kleur = Qt::black;
    Herteken();
}

void THlvHeader::SetColorTab(const QColor& kleur)
{
    colorTab_ = kleur;
    Herteken();
}

void THlvHeader::SetColorTabSelected(const QColor& kleur)
{
    colorTabSelected_ = kleur;
    Herteken();
}

void THlvHeader::SetColorTabDisabled(const QColor& kleur)
{
    colorTabDisabled_ = kleur;
    Herteken();
}

void THlvHeader::SetColorKruimelHigh(const QColor& kleur)
{
    colorKruimelHigh_ = kleur;
    Herteken();
}

void THlvHeader::SetColorTabTekst(const QColor& kleur)
{
    tabFont_.kleur = kleur;
    selectedTabFont_.kleur = kleur;
    Herteken();
}

void THlvHeader::SetColorTabGrijsTekst(const QColor& kleur)
{
    grijsFont_.kleur = kleur;
    Herteken();
}

void THlvHeader::SetEdgeColor(const QColor& kleur)
{
    if (kleur == edgeColor_)
        return;
    edgeColor_ = kleur;
    Herteken();
}

void THlvHeader::SetCaption(const std::string& caption)
{
    caption_ = caption;
    captionBox_->SetCaption(caption);
    Herteken();
}

// Builds one crumb per part, with separator boxes between them. With tab "Invoer" chosen, "\A\B"
// becomes "Invoer\A\B": the Invoer crumb has an empty address, A gets "A", and B, being last, gets
// none. Only A can then be clicked. The text should start with a backslash when a tab is chosen,
// or its first part runs into the tab name.
void THlvHeader::SetKruimelpad(const std::string& tekst)
{
    kruimelpad_ = tekst;
    kruimels_.clear();
    std::string pad = Trim(tekst);
    std::string tab;
    const bool metTab = tabIndex_ >= 0 && tabIndex_ < static_cast<int>(tabs_.size());
    if (metTab) {
        tab = tabs_[static_cast<std::size_t>(tabIndex_)];
        pad = "\\" + tab + pad;
    }
    if (pad.empty())
        return;
    while (!pad.empty() && pad.front() == '\\')
        pad.erase(0, 1);
    // Cuts a closing backslash only when it is the sole one left. Longer paths need no cut,
    // because the loop stops on an empty remainder: "A\B\" still gives A and B.
    while (!pad.empty() && pad.find('\\') == pad.size() - 1)
        pad.pop_back();

    std::string adres;
    while (!pad.empty()) {
        const std::size_t scheiding = pad.find('\\');
        const std::string deel = scheiding == std::string::npos ? pad : pad.substr(0, scheiding);
        pad = scheiding == std::string::npos ? std::string() : pad.substr(scheiding + 1);
        if (!adres.empty())
            adres += "\\";
        // The tab name is shown but kept out of the address, so OnKruimelClick receives a path
        // relative to the tab.
        if (!(metTab && deel == tab))
            adres += deel;
        auto box = std::make_unique<TKruimelBox>(this);
        box->Adres = pad.empty() ? std::string() : adres;
        box->SetCaption(deel);
        kruimels_.push_back(std::move(box));
        if (!pad.empty()) {
            auto scheider = std::make_unique<TKruimelBox>(this);
            scheider->SetCaption(" \\ ");
            kruimels_.push_back(std::move(scheider));
        }
    }
    Herteken();
}

// Replaces the boxes, so pointers to old ones become invalid. A tab whose text equals activeTab_
// comes back selected.
void THlvHeader::SetTabs(const std::vector<std::string>& tabs)
{
    tabs_ = tabs;
    tabBoxen_.clear();
    for (const std::string& regel : tabs_) {
        auto box = std::make_unique<TTabBox>(this);
        box->Adres = Trim(regel);
        box->Enabled = true;
        box->Selected = regel == activeTab_;
        // Comes after Enabled and Selected, because SetCaption measures at once and those flags
        // choose the font.
        box->SetCaption(Trim(regel));
        tabBoxen_.push_back(std::move(box));
    }
    Herteken();
}

// An index without a box changes nothing.
void THlvHeader::SetTabIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(tabBoxen_.size()))
        return;
    tabIndex_ = index;
    TTabBox& tab = *tabBoxen_[static_cast<std::size_t>(index)];
    if (!tab.Enabled)
        return;
    for (auto& box : tabBoxen_)
        box->Selected = false;
    tab.Selected = true;
    activeTab_ = tab.Caption;
    Herteken();
}

// Ignores case and surrounding spaces and takes the first match; an unknown name leaves the
// selection as it was.
void THlvHeader::SetActiveTab(const std::string& naam)
{
    const std::string gezocht = KleinEnGetrimd(naam);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (KleinEnGetrimd(tabs_[i]) == gezocht) {
            SetTabIndex(static_cast<int>(i));
            return;
        }
    }
}

void THlvHeader::SetVertMargin(int waarde)
{
    if (waarde == vertMargin_)
        return;
    for (auto& box : tabBoxen_)
        box->VPadding = waarde;
    vertMargin_ = waarde;
    Herteken();
}

void THlvHeader::SetTopInflation(int waarde)
{
    if (waarde == topInflation_)
        return;
    topInflation_ = waarde;
    Herteken();
}

void THlvHeader::SetTabSetOnly(bool waarde)
{
    tabSetOnly_ = waarde;
    Herteken();
}

// Scales by m/d from the current size, so calls add up: 8 with 3/2 gives 12, and again 18. All
// five fonts get the same size, kept at 1 or more because QFont rejects a point size of zero or
// less.
void THlvHeader::Schaal(int m, int d)
{
    if (d == 0)
        return;
    fontGrootte_ = MulDiv(fontGrootte_, m, d);
    for (TKopFont* f : {&captionFont_, &kruimelFont_, &tabFont_, &selectedTabFont_, &grijsFont_})
        f->font.setPointSize(std::max(1, fontGrootte_));
    Herteken();
}

// Crumbs follow the caption from left to right; tabs stand on the bottom edge. Tabs start at 1 to
// leave column 0 for the outline of the first one: widths 60 and 80 give X 1 and 61.
void THlvHeader::Layout()
{
    if (!tabSetOnly_) {
        captionBox_->Meet();
        int x = captionBox_->X + captionBox_->Breedte;
        for (auto& box : kruimels_) {
            box->Meet();
            box->X = x;
            x += box->Breedte;
        }
    }
    int x = 1;
    for (auto& box : tabBoxen_) {
        box->Meet();
        box->X = x;
        box->Y = height() - box->Hoogte;
        x += box->Breedte;
    }
}

// Needs a fresh Layout. Caption and crumbs are skipped in tabs-only mode, where they are neither
// placed nor painted. The header keeps ownership of the returned box; null means no box was hit.
TCustBox* THlvHeader::HitTest(const QPoint& punt)
{
    if (!tabSetOnly_) {
        if (captionBox_->Raakt(punt))
            return captionBox_.get();
        for (auto& box : kruimels_) {
            if (box->Raakt(punt))
                return box.get();
        }
    }
    for (auto& box : tabBoxen_) {
        if (box->Raakt(punt))
            return box.get();
    }
    return nullptr;
}

void THlvHeader::paintEvent(QPaintEvent*)
{
    Layout();
    QPainter canvas(this);
    if (tabSetOnly_) {
        canvas.fillRect(rect(), colorTabSelected_);
    } else {
        // Also supplies the white line between caption and breadcrumb: with a caption width of 120
        // the caption fills columns 0 to 119, the rest starts at 121, and column 120 stays white.
        canvas.fillRect(rect(), Qt::white);
        const int captionBreedte = captionBox_->Breedte;
        const bool verloop = HeeftMeerDan256Kleuren();
        const QRect captionGebied(0, 0, captionBreedte, height());
        const QRect rest(captionBreedte + 1, 0, width() - captionBreedte - 1, height());
        if (verloop) {
            TekenKleurverloop(canvas, captionGebied, VanQColor(colorLow_), VanQColor(colorHigh_));
            // The breadcrumb stands on this band: its top colour keeps its hue but is darkened (or lightened) until
            // the crumbs' text reads on it at 4.5 to 1 or more, so that every row of the gradient under the text
            // does (the bottom colour is the header's dark one).
            const QColor boven = kruimels_.empty() ? colorHigh_ : LeesbareTint(colorHigh_, kruimelFont_.kleur);
            TekenKleurverloop(canvas, rest, VanQColor(boven), VanQColor(colorLow_));
        } else {
            canvas.fillRect(captionGebied, colorHigh_);
            canvas.fillRect(rest, colorLow_);
        }
        captionBox_->Teken(canvas);
        for (auto& box : kruimels_)
            box->Teken(canvas);
    }
    for (auto& box : tabBoxen_)
        box->Teken(canvas);
    // Runs after all tabs are painted, so that no neighbour covers the outline. The line follows
    // the bottom edge, climbs around the selected tab and goes on to the right, leaving that tab
    // open below. With X 61, Y 19, Breedte 80, Hoogte 22 and inflation 2 it rises at column 60
    // from row 40 to 17 and descends at 141.
    for (auto& box : tabBoxen_) {
        if (!box->Selected)
            continue;
        const int x = box->X;
        const int y = box->Y;
        const int b = y + box->Hoogte - 1;
        const QPoint punten[] = {{0, b},
                                 {x - 1, b},
                                 {x - 1, y - topInflation_},
                                 {x + box->Breedte, y - topInflation_},
                                 {x + box->Breedte, b},
                                 {width(), b}};
        canvas.setPen(edgeColor_);
        canvas.drawPolyline(punten, 6);
    }
}

// Clears the old highlight before looking for a new one, so at most one crumb is hot. Separators
// and the last crumb have an empty address and never light up.
void THlvHeader::mouseMoveEvent(QMouseEvent* gebeurtenis)
{
    for (auto& box : kruimels_) {
        if (box->Hot) {
            box->Hot = false;
            Herteken();
        }
    }
    Layout();
    TCustBox* box = HitTest(gebeurtenis->position().toPoint());
    auto* kruimel = dynamic_cast<TKruimelBox*>(box);
    if (kruimel && !kruimel->Adres.empty()) {
        kruimel->Hot = true;
        Herteken();
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

// The callbacks come last, since a handler that calls SetTabs or SetKruimelpad destroys the boxes
// this method points to. A tab click moves only the Selected flags here; tabIndex_ and activeTab_
// are set by SetTabIndex.
void THlvHeader::mouseReleaseEvent(QMouseEvent* gebeurtenis)
{
    Layout();
    TCustBox* box = HitTest(gebeurtenis->position().toPoint());
    if (auto* tab = dynamic_cast<TTabBox*>(box); tab && tab->Enabled && !tab->Adres.empty()) {
        for (auto& t : tabBoxen_)
            t->Selected = false;
        tab->Selected = true;
        Herteken();
        if (OnTabClick)
            OnTabClick(tab->Caption);
    } else if (auto* kruimel = dynamic_cast<TKruimelBox*>(box); kruimel && !kruimel->Adres.empty()) {
        kruimel->Hot = false;
        Herteken();
        if (OnKruimelClick)
            OnKruimelClick(kruimel->Adres);
    }
}

} // namespace halvorin
