#pragma once

// The detail lists of one return. `InitAangifte` replaces every list object with a new one, in the
// order of the members below, and then clears and pads them.

#include "profit/willek_list.h"
#include "returnmodel/controlled_entities.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/holding_table.h"
#include "returnmodel/innovation_box.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/loss_lists.h"
#include "returnmodel/participations.h"
#include "returnmodel/shareholders.h"
#include "returnmodel/ships_and_private_assets.h"
#include "returnmodel/withholding_relief.h"

#include <memory>

namespace halvorin {

struct TAangifteLijsten {
    std::unique_ptr<TModelC> ModelC;                      // ships of the tonnage tax
    std::unique_ptr<TApv> Apv;                            // separated private assets
    std::unique_ptr<TModelB> ModelB;                      // holding, licence and financing activities
    std::unique_ptr<TDeelneming> Deelneming;              // participations
    std::unique_ptr<TInnovatiebox> Innovatiebox;          // innovation-box items
    std::unique_ptr<TInvList> InvList;                    // investments
    std::unique_ptr<TDesList> DesList;                    // disinvestments
    std::unique_ptr<TDivTaxList> DivTaxList;              // profit distributions and dividend tax
    std::unique_ptr<TCarryBackList> CarryBackList;        // loss carry-back
    std::unique_ptr<TCFDochterList> CFDochterList;        // carried-forward losses of the subsidiaries
    std::unique_ptr<TCFMoederList> CFMoederList;          // carried-forward losses of the company itself
    std::unique_ptr<TCarryForwardFeRabList> CarryForwardFeRabList;  // carried-forward interest
    std::unique_ptr<TIVJList> IVJList;                    // investments of earlier years
    std::unique_ptr<TAandeelList> AandeelList;            // shareholders
    std::unique_ptr<TBuitOvergang> BuitOvergang;          // foreign-profit transition
    std::unique_ptr<TBuitenBelast> BuitenBelast;          // the two withholding-tax relief lists
    std::unique_ptr<TBuitLaag> BuitLaag;                  // low-taxed foreign entities
    std::unique_ptr<TBuitControlled> BuitControlled;      // controlled foreign entities
    std::unique_ptr<TObjVrij> ObjVrij;                    // object exemption for foreign results
    std::unique_ptr<TWillekList> WillekList;              // arbitrary depreciation (profit statement)
    std::unique_ptr<TBoeteLijst> BoeteLijst;              // fines
    std::unique_ptr<TNietAfLijst> NietAfLijst;            // non-deductible costs

    // Releases every list and leaves the members empty.
    void VrijAlles();
};

} // namespace halvorin
