#pragma once

// The EKA orders (print, mark, re-status, delete) over a database list whose row ID is the EKA's ID: the
// alert list and a client's EKA list hand their grid and the controls that must not start a second order.

#include "workflow/eka_orders.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace halvorin {

class THlvDbLijst;

class TDbEkaLijst final : public TEkaLijst {
public:
    TDbEkaLijst(THlvDbLijst& lijst, std::vector<QWidget*> controls);
    std::vector<std::int32_t> GeselecteerdeIDs() override;
    std::string Naam(std::int32_t id) override;
    void BewaarPositie() override;
    void UitvoerenQuery() override;
    void ToonControls(bool zichtbaar) override;

private:
    THlvDbLijst& lijst_;
    std::vector<QPointer<QWidget>> controls_;
};

} // namespace halvorin
