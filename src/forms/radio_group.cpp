#include "forms/radio_group.h"

#include "forms/scheme_colours.h"
#include "forms/variable_binding.h"
#include "foundation/bound_writes.h"
#include "foundation/house_base.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QPainter>

#include <algorithm>

namespace halvorin {

std::function<QColor()> THlvRadioGroup::VlakKleur = [] { return NaarQColor(KleurAlleenLezen); };

namespace {

char KleinAZ(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string KleinAZ(std::string tekst)
{
    for (char& c : tekst)
        c = KleinAZ(c);
    return tekst;
}

bool AlleenCijfers(const std::string& tekst)
{
    return !tekst.empty() &&
           std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBinnen(const QWidget* widget, const QWidget* groep)
{
    return widget && (widget == groep || groep->isAncestorOf(widget));
}

} // namespace

// --- TGroupButton ---

TGroupButton::TGroupButton(THlvRadioGroup* groep, int index)
    : QRadioButton(groep), groep_(groep), index_(index)
{
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { groep_->KnopGeklikt(index_); });
}

bool TGroupButton::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if ((toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) && groep_->GroepToets(toets))
            return true;
    }
    return QRadioButton::event(gebeurtenis);
}

void TGroupButton::keyPressEvent(QKeyEvent* toets)
{
    switch (toets->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (groep_->GroepToets(toets))
            return;
        break;
    default:
        if (!toets->text().isEmpty() && toets->text().at(0) > QLatin1Char(' ') && groep_->GroepToets(toets))
            return;
        break;
    }
    QRadioButton::keyPressEvent(toets);
}

void TGroupButton::focusInEvent(QFocusEvent* gebeurtenis)
{
    QRadioButton::focusInEvent(gebeurtenis);
    groep_->KnopKrijgtFocus(index_);
}

// --- THlvRadioGroup ---

THlvRadioGroup::THlvRadioGroup(QWidget* ouder) : QWidget(ouder)
{
    borderColor_ = QApplication::palette().color(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    resize(width(), 18);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oud, QWidget* nieuw) {
        FocusVeranderd(oud, nieuw);
    });
}

THlvRadioGroup::~THlvRadioGroup()
{
    // The buttons go after this part of the group is gone: focus changes on the way must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
}

char THlvRadioGroup::ItemTeken(const std::string& caption)
{
    const std::size_t amp = caption.find('&');
    if (amp != std::string::npos)
        return amp + 1 < caption.size() ? KleinAZ(caption[amp + 1]) : '\0';
    return caption.empty() ? '\0' : KleinAZ(caption[0]);
}

void THlvRadioGroup::SetItems(const std::vector<std::string>& items)
{
    if (items.size() > static_cast<std::size_t>(kMaxItems))
        throw EHlvFouten("Radiogroep " + VanQString(objectName()) + " heeft meer dan 16 keuzes.");
    items_ = items;
    ItemsGewijzigd();
}

void THlvRadioGroup::VoegItemToe(const std::string& item)
{
    std::vector<std::string> nieuw = items_;
    nieuw.push_back(item);
    SetItems(nieuw);
}

void THlvRadioGroup::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    std::vector<std::string> nieuw;
    for (const std::string& item : items_)
        nieuw.push_back(vervang(item));
    SetItems(nieuw);
}

void THlvRadioGroup::ItemsGewijzigd()
{
    const std::string gekozen = SelectedCh();
    if (itemIndex_ >= 0 && itemIndex_ < AantalKnoppen())
        knoppen_[static_cast<std::size_t>(itemIndex_)]->setChecked(false);
    itemIndex_ = -1;
    MaakKnoppen();
    SetSelectedCh(gekozen);
    ArrangeButtons(true);
}

void THlvRadioGroup::MaakKnoppen()
{
    bouwen_ = true;
    const std::size_t n = items_.size();
    while (knoppen_.size() > n) {
        delete knoppen_.back();
        knoppen_.pop_back();
    }
    while (knoppen_.size() < n)
        knoppen_.push_back(new TGroupButton(this, static_cast<int>(knoppen_.size())));
    tekens_.fill('\0');
    enabledChars_.clear();
    for (std::size_t k = 0; k < n; ++k) {
        tekens_[k] = ItemTeken(items_[k]);
        if (tekens_[k] != '\0')
            enabledChars_ += tekens_[k];
        knoppen_[k]->setText(NaarQString(items_[k]));
        knoppen_[k]->setChecked(static_cast<int>(k) == itemIndex_);
    }
    bouwen_ = false;
    ArrangeButtons(false);
}

void THlvRadioGroup::SetSoortgroep(TSoortGroep soort)
{
    soortGroep_ = soort;
    if (soort == sgGeen)
        return;
    items_.clear();
    ItemsGewijzigd();
    resize(120, height());
    switch (soort) {
    case sgJaNee: SetItems({"Ja", "Nee"}); break;
    case sgNeeJa: SetItems({"Nee", "Ja"}); break;
    case sgManVrouw: SetItems({"Man", "Vrouw"}); break;
    case sgGeen: break;
    }
}

bool THlvRadioGroup::SetSoortgroep(const std::string& naam)
{
    static const std::pair<const char*, TSoortGroep> namen[] = {
        {"geen", sgGeen}, {"JaNee", sgJaNee}, {"NeeJa", sgNeeJa}, {"ManVrouw", sgManVrouw}};
    for (const auto& [tekst, soort] : namen) {
        if (naam == tekst) {
            SetSoortgroep(soort);
            return true;
        }
    }
    return false;
}

bool THlvRadioGroup::IsKnopAan(int index) const
{
    return index >= 0 && index < AantalKnoppen() &&
           !IsZelfUitgeschakeld(knoppen_[static_cast<std::size_t>(index)]);
}

void THlvRadioGroup::ZetTabStop(bool groep)
{
    setFocusPolicy(groep ? Qt::StrongFocus : Qt::NoFocus);
    for (int k = 0; k < AantalKnoppen(); ++k)
        knoppen_[static_cast<std::size_t>(k)]->setFocusPolicy(!groep && k == itemIndex_ ? Qt::StrongFocus
                                                                                        : Qt::ClickFocus);
}

void THlvRadioGroup::SetItemIndex(int index)
{
    const int n = AantalKnoppen();
    if (index < -1)
        index = -1;
    if (index == -1 && mustBeSelected_)
        index = 0;
    if (index > n - 1)
        index = n - 1;
    if (index == itemIndex_ || (index != -1 && !IsKnopAan(index)))
        return;
    inSetItemIndex_ = true;
    if (IsKnopAan(itemIndex_))
        knoppen_[static_cast<std::size_t>(itemIndex_)]->setChecked(false);
    itemIndex_ = index;
    if (index == -1) {
        ZetTabStop(true);
    } else {
        ZetTabStop(false);
        knoppen_[static_cast<std::size_t>(index)]->setChecked(true);
    }
    inSetItemIndex_ = false;
    if (!geenMelding_)
        WaardeGewijzigd();
}

void THlvRadioGroup::WaardeGewijzigd()
{
    if (ItemNr() != 0) {
        ControlVerlaten(ItemNr(), this);
        return;
    }
    if (tekstVariabele_) {
        *tekstVariabele_ = SelectedCh();
        GebondenWaardeGeschreven(tekstVariabele_);
    }
    if (OnDataModify)
        OnDataModify();
}

std::string THlvRadioGroup::SelectedCh() const
{
    if (itemIndex_ < 0 || itemIndex_ >= AantalKnoppen())
        return {};
    if (!returnedChars_.empty()) {
        if (static_cast<std::size_t>(itemIndex_) < returnedChars_.size())
            return std::string(1, returnedChars_[static_cast<std::size_t>(itemIndex_)]);
        return {};
    }
    const char teken = tekens_[static_cast<std::size_t>(itemIndex_)];
    return teken ? std::string(1, teken) : std::string();
}

void THlvRadioGroup::SetSelectedCh(const std::string& tekst)
{
    if (tekst.empty()) {
        SetItemIndex(-1);
    } else if (!returnedChars_.empty()) {
        const std::size_t pos = returnedChars_.find(tekst);
        SetItemIndex(pos == std::string::npos ? -1 : static_cast<int>(pos));
    } else {
        SetItemIndex(ZoekTeken(tekst[0]));
    }
}

int THlvRadioGroup::ZoekTeken(char toets) const
{
    const char teken = KleinAZ(toets);
    for (int k = AantalKnoppen() - 1; k >= 0; --k) {
        if (tekens_[static_cast<std::size_t>(k)] == teken)
            return k;
    }
    return -1;
}

void THlvRadioGroup::SetEnabledChars(const std::string& tekens)
{
    if (!isEnabled())
        return;
    enabledChars_ = KleinAZ(tekens.substr(0, 255));
    PasKnoppenAan();
}

void THlvRadioGroup::PasKnoppenAan()
{
    bool veranderd = false;
    const bool uit = slot_ || !isEnabled();
    for (int k = 0; k < AantalKnoppen(); ++k) {
        TGroupButton* knop = knoppen_[static_cast<std::size_t>(k)];
        const bool was = !IsZelfUitgeschakeld(knop);
        bool aan = false;
        if (!uit) {
            const char teken = tekens_[static_cast<std::size_t>(k)];
            aan = teken != '\0' && enabledChars_.find(teken) != std::string::npos;
            if (!aan && k == itemIndex_) {
                // Un-chosen without a change report.
                knop->setChecked(false);
                itemIndex_ = -1;
                ZetTabStop(true);
            }
        }
        if (was != aan) {
            knop->setEnabled(aan);
            veranderd = true;
        }
    }
    if (veranderd)
        update();
}

void THlvRadioGroup::ZetWaarde(const TTypeRec& waarde)
{
    for (TGroupButton* knop : knoppen_)
        knop->setEnabled(true);
    try {
        if (waarde.Soort == val1KarStr || waarde.Soort == valJN)
            SetSelectedCh(waarde.Tekst);
        else if (waarde.Soort == valInt)
            SetItemIndex(waarde.Geheel - zerobasedOffset_);
    } catch (...) {
        PasKnoppenAan();
        throw;
    }
    PasKnoppenAan();
    laatsteSoort_ = waarde.Soort;
}

TTypeRec THlvRadioGroup::HaalWaarde() const
{
    TTypeRec rec;
    if (laatsteSoort_ == valInt) {
        rec.Soort = valInt;
        rec.Geheel = itemIndex_ + zerobasedOffset_;
    } else {
        rec.Soort = (soortGroep_ == sgJaNee || soortGroep_ == sgNeeJa) ? valJN : val1KarStr;
        rec.Tekst = KleinAZ(SelectedCh());
    }
    return rec;
}

void THlvRadioGroup::KoppelTekst(std::string* variabele)
{
    tekstVariabele_ = variabele;
    if (variabele)
        SetSelectedCh(variabele->substr(0, 1));
}

void THlvRadioGroup::AlleenLezenSlot(bool slot)
{
    if (negeerAlleenLezen_ || slot == slot_)
        return;
    slot_ = slot;
    PasKnoppenAan();
}

void THlvRadioGroup::SetNegeerAlleenLezen(bool waarde)
{
    if (waarde)
        AlleenLezenSlot(false);
    negeerAlleenLezen_ = waarde;
}

void THlvRadioGroup::SetArrangement(TArrangement arrangement)
{
    arrangement_ = arrangement;
    ArrangeButtons(true);
}

void THlvRadioGroup::SetGapHorz(int waarde)
{
    gapHorz_ = std::max(0, waarde);
    MaakKnoppen();
}

void THlvRadioGroup::SetGapVert(int waarde)
{
    gapVert_ = std::max(0, waarde);
    MaakKnoppen();
}

void THlvRadioGroup::SetOldHorzSizingMethod(bool waarde)
{
    oldHorzSizingMethod_ = waarde;
    ArrangeButtons(true);
}

void THlvRadioGroup::SetItemTabbed(bool waarde)
{
    itemTabbed_ = waarde;
    ArrangeButtons(true);
}

void THlvRadioGroup::SetItemTabs(const std::vector<std::string>& tabs)
{
    itemTabs_ = tabs;
    ArrangeButtons(true);
}

void THlvRadioGroup::ArrangeButtons(bool herschaal)
{
    const int n = AantalKnoppen();
    if (n == 0)
        return;
    int schikking = arrangement_;
    if (n == 1 || (n == 2 && (schikking == baTwoColumns || schikking == baThreeColumns))
        || (n == 3 && schikking == baThreeColumns))
        schikking = baHorizontal;

    const QFontMetrics fm(font());
    const bool spiegel = layoutDirection() == Qt::RightToLeft;
    auto plaats = [&](int k, int x, int y, int b, int h) {
        if (spiegel)
            x = width() - x - b;
        TGroupButton* knop = knoppen_[static_cast<std::size_t>(k)];
        knop->setGeometry(x, y, b, h);
        knop->setVisible(true);
    };

    if (oldHorzSizingMethod_ && schikking == baHorizontal) {
        const int b = (width() - 10) / n;
        const int h = fm.height();
        const int y = (height() - h + 1) / 2;
        for (int k = 0; k < n; ++k)
            plaats(k, 8 + k * b, y, b, h);
        return;
    }

    const int letterX = fm.horizontalAdvance(QLatin1Char('X'));
    const int h = fm.height();   // the height of "Mg"
    // The circle grows with the characters beyond 9 points (the style's own size at 9): the caption keeps its room.
    const QWidget* eerste = knoppen_.front();
    const int groei = std::max(0, style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, eerste)
                                      - style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, nullptr));
    std::vector<int> breedte(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        int b = fm.horizontalAdvance(NaarQString(items_[static_cast<std::size_t>(k)])) + letterX + 12 + groei;
        if (!(schikking == baHorizontal && k == n - 1))
            b += letterX + gapHorz_;
        breedte[static_cast<std::size_t>(k)] = b;
    }
    auto b = [&](int k) { return breedte[static_cast<std::size_t>(k)]; };

    // A column of items [van, tot] at x, stacked from y = 1: answers its widest button and its stack height.
    auto kolom = [&](int van, int tot, int x, int& breedst) {
        int y = 1;
        breedst = 0;
        for (int k = van; k <= tot; ++k) {
            plaats(k, x, y + (gapVert_ > 0 ? gapVert_ / 2 : 0), b(k), h);
            y += h + gapVert_;
            breedst = std::max(breedst, b(k));
        }
        return y;
    };

    int nieuweBreedte = 0;
    int nieuweHoogte = 0;
    switch (schikking) {
    case baHorizontal: {
        const int y = (height() - h) / 2 > 1 ? (height() - h) / 2 : 1;
        int x = gapHorz_;
        for (int k = 0; k < n; ++k) {
            if (itemTabbed_ && k < static_cast<int>(itemTabs_.size())
                && AlleenCijfers(itemTabs_[static_cast<std::size_t>(k)]))
                x = std::stoi(itemTabs_[static_cast<std::size_t>(k)]);
            plaats(k, x, y, b(k), h);
            x += b(k);
        }
        nieuweBreedte = x + 1;
        nieuweHoogte = h + 1 + gapVert_ + 1;
        break;
    }
    case baVertical: {
        int breedst = 0;
        const int stapel = kolom(0, n - 1, gapHorz_, breedst);
        nieuweBreedte = breedst + gapHorz_ + 1;
        nieuweHoogte = stapel + gapVert_ + 1;
        break;
    }
    case baTwoColumns: {
        const int eindEen = (n - 1) / 2;
        int b1 = 0;
        int b2 = 0;
        const int stapel = kolom(0, eindEen, gapHorz_, b1);
        kolom(eindEen + 1, n - 1, b1, b2);
        nieuweBreedte = b1 + b2 + gapHorz_ + 1;
        nieuweHoogte = stapel + gapVert_ + 1;
        break;
    }
    case baThreeColumns: {
        const int eindEen = (n - 1) / 3;
        const int eindTwee = 2 * ((n - 1) / 3) + 1;
        int b1 = 0;
        int b2 = 0;
        int b3 = 0;
        const int stapel = kolom(0, eindEen, gapHorz_, b1);
        kolom(eindEen + 1, eindTwee, b1, b2);
        kolom(eindTwee + 1, n - 1, b1 + b2, b3);
        nieuweBreedte = b1 + b2 + b3 + gapHorz_ + 1;
        nieuweHoogte = stapel + gapVert_ + 1;
        break;
    }
    default:
        if (herschaal)
            throw EHlvFouten("Foutieve TheArrangement in ArrangeButtons");
        return;
    }
    if (herschaal)
        resize(nieuweBreedte, nieuweHoogte);
}

void THlvRadioGroup::SetBorderColor(const QColor& kleur)
{
    borderColor_ = kleur;
    if (kader_)
        update();
}

void THlvRadioGroup::SetStaatOpHlvVlak(bool waarde)
{
    if (waarde == staatOpHlvVlak_)
        return;
    staatOpHlvVlak_ = waarde;
    if (waarde) {
        QPalette palet = palette();
        palet.setColor(QPalette::Window, VlakKleur ? VlakKleur() : QColor(224, 224, 224));
        setPalette(palet);
        setAutoFillBackground(true);
    } else {
        setPalette(QPalette());
        setAutoFillBackground(false);
    }
    update();
}

void THlvRadioGroup::KnopGeklikt(int index)
{
    SetItemIndex(index);
    if (!bouwen_ && OnClick)
        OnClick();
}

void THlvRadioGroup::KnopKrijgtFocus(int index)
{
    // A focused button of the group becomes the chosen item.
    if (!inSetItemIndex_)
        SetItemIndex(index);
}

void THlvRadioGroup::FocusKnop(int index)
{
    SetItemIndex(index);
    if (index >= 0 && index < AantalKnoppen())
        knoppen_[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
}

void THlvRadioGroup::FocusVeranderd(QWidget* oud, QWidget* nieuw)
{
    const bool wasBinnen = IsBinnen(oud, this);
    const bool isBinnen = IsBinnen(nieuw, this);
    if (stil_ || wasBinnen == isBinnen)
        return;
    if (isBinnen) {
        MeldControlBetreden(this);
        if (!inSetItemIndex_) {
            kader_ = true;
            if (TabRichting != 0 && nieuw == this && focusPolicy() == Qt::NoFocus && itemIndex_ >= 0)
                knoppen_[static_cast<std::size_t>(itemIndex_)]->setFocus(Qt::TabFocusReason);
            TabRichting = 0;
            raise();
            update();
        }
    } else {
        kader_ = false;
        update();
    }
}

void THlvRadioGroup::Verlaat(bool vooruit)
{
    ZetTabStop(true);
    // Move the focus onto the group first, so that the tab chain counts from the group and not from one of
    // its buttons.
    stil_ = true;
    setFocus(Qt::OtherFocusReason);
    stil_ = false;
    TabRichting = vooruit ? 1 : 2;
    focusNextPrevChild(vooruit);
}

bool THlvRadioGroup::GroepToets(QKeyEvent* toets)
{
    const Qt::KeyboardModifiers mods =
        toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    int key = toets->key();
    // Shift+Tab is the backward Tab, however the platform spells it (Backtab, or Tab with Shift).
    const bool terugTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && mods == Qt::ShiftModifier);
    if (mods && arrangement_ != baVertical && !terugTab)
        return false;
    if (withShiftKey_ && (mods & Qt::ControlModifier)) {
        if (key == Qt::Key_Down)
            key = Qt::Key_Right;
        else if (key == Qt::Key_Up)
            key = Qt::Key_Left;
    }
    const int n = AantalKnoppen();
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        SetSelectedCh("");
        stil_ = true;
        setFocus(Qt::OtherFocusReason);
        stil_ = false;
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Verlaat(!(mods & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        Verlaat(false);
        return true;
    case Qt::Key_Down:
        Verlaat(true);
        return true;
    case Qt::Key_Up:
        Verlaat(false);
        return true;
    case Qt::Key_Left:
        if (itemIndex_ == -1) {
            int k = n - 1;
            while (k >= 0 && !IsKnopAan(k))
                --k;
            FocusKnop(k < 0 ? 0 : k);
        } else {
            for (int k = itemIndex_ - 1; k >= 0; --k) {
                if (IsKnopAan(k)) {
                    FocusKnop(k);
                    break;
                }
            }
        }
        return true;
    case Qt::Key_Right:
        if (itemIndex_ == -1) {
            int k = 0;
            while (k < n && !IsKnopAan(k))
                ++k;
            FocusKnop(k >= n ? n - 1 : k);
        } else {
            for (int k = itemIndex_ + 1; k < n; ++k) {
                if (IsKnopAan(k)) {
                    FocusKnop(k);
                    break;
                }
            }
        }
        return true;
    default:
        if (!toets->text().isEmpty()) {
            const std::string teken = VanQString(toets->text().left(1));
            if (!teken.empty()) {
                const int k = ZoekTeken(teken[0]);
                if (k >= 0) {
                    FocusKnop(k);
                    return true;
                }
            }
        }
        return false;
    }
}

bool THlvRadioGroup::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if ((toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) && GroepToets(toets))
            return true;
    }
    return QWidget::event(gebeurtenis);
}

void THlvRadioGroup::focusInEvent(QFocusEvent* gebeurtenis)
{
    QWidget::focusInEvent(gebeurtenis);
    // Reached with Tab or Shift+Tab, the group hands the focus to its chosen button, which shows it and which the
    // keys then work on, the same in both directions. Without a chosen button the group keeps it (its frame).
    const Qt::FocusReason reden = gebeurtenis->reason();
    if ((reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason) && IsKnopAan(itemIndex_))
        knoppen_[static_cast<std::size_t>(itemIndex_)]->setFocus(reden);
}

void THlvRadioGroup::keyPressEvent(QKeyEvent* toets)
{
    if (!GroepToets(toets))
        QWidget::keyPressEvent(toets);
}

void THlvRadioGroup::paintEvent(QPaintEvent*)
{
    if (!kader_ || !isEnabled() || slot_)
        return;
    QPainter schilder(this);
    schilder.setPen(borderColor_);
    schilder.setBrush(Qt::NoBrush);
    schilder.drawRect(rect().adjusted(0, 0, -1, -1));
}

void THlvRadioGroup::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    ArrangeButtons(false);
}

void THlvRadioGroup::changeEvent(QEvent* gebeurtenis)
{
    QWidget::changeEvent(gebeurtenis);
    if (gebeurtenis->type() == QEvent::EnabledChange)
        PasKnoppenAan();
    else if (gebeurtenis->type() == QEvent::FontChange)
        ArrangeButtons(true);
}

} // namespace halvorin
