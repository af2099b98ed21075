#pragma once

// Stand-ins for the specification lists whose rows are not built yet. Each has its final class name, so that
// the return's list set, `InitAangifte` and their callers are already in their final form; when a list is
// built, its class moves to a file of its own and its line here goes.
//
// A stand-in row carries no data: it is always empty and never counts. A stand-in list writes no rows and
// refuses to read any, so that no document is ever read into data it would drop.

#include "returnmodel/specification_list.h"

namespace halvorin {

class TOnbekendeRegel final : public TSpecRegel {
public:
    void MaakLeeg() override {}
    bool IsLeeg() const override { return true; }
    bool IsGeldig() const override { return false; }
    bool SchrijfRegel(TLijstSchrijver&) const override { return true; }
    bool LeesRegel(TLijstLezer&) override { return false; }
};

class TNogTeBouwenLijst : public TSpecLijst<TOnbekendeRegel> {
public:
    explicit TNogTeBouwenLijst(TLijstSoort soort = TLijstSoort::HuisLijst) : TSpecLijst(soort) {}
};

class TDeelneming final : public TNogTeBouwenLijst {};
class TInvList final : public TNogTeBouwenLijst {
public:
    TInvList() : TNogTeBouwenLijst(TLijstSoort::ObjectLijst) {}
};
class TDesList final : public TNogTeBouwenLijst {
public:
    TDesList() : TNogTeBouwenLijst(TLijstSoort::ObjectLijst) {}
};
class TIVJList final : public TNogTeBouwenLijst {
public:
    TIVJList() : TNogTeBouwenLijst(TLijstSoort::ObjectLijst) {}
};
class TAandeelList final : public TNogTeBouwenLijst {};

} // namespace halvorin
