// The rows of the theme applier that the house controls apply themselves.

#include "forms/action_bars.h"
#include "forms/column_grid.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/page_header.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"

namespace halvorin {

void THlvCustomLabel::PasThemaToe(const TThema& t)
{
    PasOpmaakToe(LabelOpmaak(), t.S, t.FontNaam);
    if (!Hyperlink().empty() && HoofdForm) {
        // Looked up at the click, so that the label never holds on to a main window that went.
        OnHyperlinkClick = [](const std::string& tekst) {
            if (auto* hoofd = dynamic_cast<THlvHoofdForm*>(HoofdForm))
                hoofd->ZoekTocRec(tekst);
        };
    }
}

void THlvRadioGroup::PasThemaToe(const TThema& t)
{
    ZetVlakKleur(this, StaatOpHlvVlak());
    ZetThemaFont(this, t);
    // Its buttons, switched off, look switched off.
    ZetUitgeschakeldeKeuze(this);
    SetBorderColor(NaarQColor(KleurRand));
    update();
}

void THlvCheckBox::PasThemaToe(const TThema& t)
{
    ZetVlakKleur(this, StaatOpHlvVlak());
    ZetThemaFont(this, t);
    ZetUitgeschakeldVlak(this);
    update();
}

void TKolomGrid::PasThemaToe(const TThema& t)
{
    PasGridThemaToe(*this, t);
}

void THlvActionToolBar::PasThemaToe(const TThema& t)
{
    ZetThemaFont(this, t);
    SetGradient(true);
    SetColorHigh(NaarQColor(KleurTabHoog));
    SetColorLow(NaarQColor(KleurTabLaag));
}

void THlvHeader::PasThemaToe(const TThema& t)
{
    // The caption, the path and the tabs are drawn for 9 points: they take the window's character size.
    if (t.S > 0 && t.S != fontGrootte_)
        Schaal(t.S, fontGrootte_);
    SetColorTab(NaarQColor(KleurTabHoog));
    SetColorTabDisabled(NaarQColor(KleurTabLaag));
    SetColorTabTekst(NaarQColor(KleurTekst));
    SetColorTabSelected(NaarQColor(KleurAchtergrond));
    SetColorTabGrijsTekst(NaarQColor(KleurGrijsTekst));
    SetEdgeColor(NaarQColor(KleurRand));
}

} // namespace halvorin
