#pragma once

// A colleague's program on the same office database: a data module with a connection of its own, logged in as
// the test's module is. The database layer works through the current module; AlsCollega makes the colleague's
// current for what he does and the test's own current again afterwards, as two programs side by side.

#include "workflow_fixture.h"

#include "database/current_module.h"
#include "database/data_module.h"
#include "foundation/error_routine.h"
#include "workflow/status_services.h"

#include <memory>
#include <utility>

namespace halvorin::testing {

template <class Basis>
class MetCollega : public Basis {
protected:
    void TearDown() override
    {
        if (collega_) {
            MaakModuleHuidig(this->module_.get());
            collega_.reset();
        }
        Basis::TearDown();
    }

    THlvDataModule& Collega()
    {
        if (!collega_) {
            THlvDataModule* eigen = &this->Module();
            // A module made takes the error routine's table; the test's own module keeps it.
            FoutmeldingenTabel* tabel = InstalleerFoutmeldingenTabel(nullptr);
            InstalleerFoutmeldingenTabel(tabel);
            collega_ = std::make_unique<THlvDataModule>();
            InstalleerFoutmeldingenTabel(tabel);
            collega_->ConStrInfo() = this->Velden();
            collega_->Verbind(this->OpPostgres() ? this->pg_.user : "", this->OpPostgres() ? this->pg_.password : "");
            collega_->HuidigeGebruiker = eigen->HuidigeGebruiker;
            MaakModuleHuidig(eigen);
        }
        return *collega_;
    }

    // Runs what the colleague does in his program.
    template <class F>
    void AlsCollega(F&& doe)
    {
        // The colleague's program has a data module of its own and none of this program's open return.
        THlvDataModule* eigen = MaakModuleHuidig(&Collega());
        TWerkstroomHoofdForm* hoofd = InstalleerWerkstroomHoofdForm(nullptr);
        struct Terug {
            THlvDataModule* m;
            TWerkstroomHoofdForm* h;
            ~Terug()
            {
                MaakModuleHuidig(m);
                InstalleerWerkstroomHoofdForm(h);
            }
        } terug{eigen, hoofd};
        std::forward<F>(doe)();
    }

    std::unique_ptr<THlvDataModule> collega_;
};

} // namespace halvorin::testing
