/*
 * Adapts a database grid to the EKA orders: rows become IDs, an ID becomes a display line, and
 * position, query and control visibility are passed on.
 */
#include "workflow/ui/eka_list_orders.h"

#include "admin/ui/db_list.h"
#include "platform/ado/ado_value.h"

#include <algorithm>

namespace halvorin {

TDbEkaLijst::TDbEkaLijst(THlvDbLijst& lijst, std::vector<QWidget*> controls) : lijst_(lijst)
{
    for (QWidget* c : controls)
        controls_.emplace_back(c);
}

std::vector<std::int32_t> TDbEkaLijst::GeselecteerdeIDs()
{
    std::vector<int> rijen = lijst_.GeselecteerdeRijen();
    const int huidig = lijst_.HuidigeRij();
    // The current row counts even when unselected: rows 2 and 4 selected with 5 current gives
    // three IDs, the current one last.
    if (huidig >= 0 && std::find(rijen.begin(), rijen.end(), huidig) == rijen.end())
        rijen.push_back(huidig);
    std::vector<std::int32_t> ids;
    // Rows without an ID are skipped, so the result can be shorter than the selection.
    for (const int rij : rijen)
        if (const ado::Value* v = lijst_.Veld(rij, lijst_.VeldID); v && !v->IsNull())
            ids.push_back(static_cast<std::int32_t>(v->AsInteger()));
    return ids;
}

std::string TDbEkaLijst::Naam(std::int32_t id)
{
    for (int rij = 0; rij < lijst_.RijAantal(); ++rij) {
        const ado::Value* v = lijst_.Veld(rij, lijst_.VeldID);
        if (v && !v->IsNull() && v->AsInteger() == id) {
            const ado::Value* naam = lijst_.Veld(rij, "Naam");
            const ado::Value* nummer = lijst_.Veld(rij, "Aanslagnummer");
            return (naam ? naam->AsText() : std::string()) + "  " + (nummer ? nummer->AsText() : std::string());
        }
    }
    // An ID outside the loaded rows gives an empty name.
    return {};
}

void TDbEkaLijst::BewaarPositie()
{
    lijst_.BewaarPositie();
}

void TDbEkaLijst::UitvoerenQuery()
{
    lijst_.UitvoerenQuery();
}

void TDbEkaLijst::ToonControls(bool zichtbaar)
{
    for (const auto& c : controls_)
        if (c)
            c->setVisible(zichtbaar);
}

} // namespace halvorin
