#pragma once

// The test mains put the program's service slots and the form framework's program-wide flags back after every
// test to what they held before it: a test that fills or empties a slot (a scripted dialog, a recorder, an
// installation) or leaves a return marked as changed or a field exit refused leaves nothing to the tests after
// it, in whatever order they run. A message a test left waiting for the end of the database transactions goes
// to the recorder the slots are back to, not to the next test.

#include "foundation/open_transactions.h"
#include "foundation/screen_routines.h"
#include "foundation/service_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace halvorin::testing {

class TIngangenTerug final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        terug_ = BewaarIngangen();
        gewijzigd_ = Gewijzigd;
        veldVerlatenOk_ = VeldVerlatenOk;
        herberekenAan_ = HerberekenAan;
        schermKlasse_ = SchermKlasse;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (terug_)
            terug_();
        terug_ = {};
        try {
            VoerUitNaTransacties();
        } catch (...) {
        }
        Gewijzigd = gewijzigd_;
        VeldVerlatenOk = veldVerlatenOk_;
        HerberekenAan = herberekenAan_;
        SchermKlasse = schermKlasse_;
    }

private:
    std::function<void()> terug_;
    bool gewijzigd_ = false;
    bool veldVerlatenOk_ = true;
    bool herberekenAan_ = true;
    std::uint8_t schermKlasse_ = 0;
};

} // namespace halvorin::testing
