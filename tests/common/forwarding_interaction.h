#pragma once
// A user interaction that hands every request on to another one, a recorder of its own unless one is given. A
// test's own user derives from it and overrides only what it answers or notes itself.

#include "foundation/user_interaction.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {

class TDoorgeefInteractie : public UserInteraction {
public:
    TDoorgeefInteractie() : naar_(eigen_) {}
    explicit TDoorgeefInteractie(UserInteraction& naar) : naar_(naar) {}
    TDoorgeefInteractie(const TDoorgeefInteractie&) = delete;
    TDoorgeefInteractie& operator=(const TDoorgeefInteractie&) = delete;

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        return naar_.ToonMelding(melding, soort, knoppen, help);
    }
    void ToonBezigMet(const std::string& t) override { naar_.ToonBezigMet(t); }
    void VerbergBezigMet() override { naar_.VerbergBezigMet(); }
    void InitVoortgang(const std::string& t, int m, bool s) override { naar_.InitVoortgang(t, m, s); }
    void ZetVoortgang(int p) override { naar_.ZetVoortgang(p); }
    void ZetStopActie(std::function<void()> a) override { naar_.ZetStopActie(std::move(a)); }
    void EindeVoortgang() override { naar_.EindeVoortgang(); }
    int MaakKeuze(const std::optional<std::string>& m, const std::string& k, const std::vector<std::string>& c,
                  bool v, int s, std::string& g) override
    {
        return naar_.MaakKeuze(m, k, c, v, s, g);
    }
    void ToonResultaten(const std::vector<std::string>& r, const std::string& k,
                        const std::optional<std::string>& k1, const std::optional<std::string>& k2) override
    {
        naar_.ToonResultaten(r, k, k1, k2);
    }

private:
    RecordingUserInteraction eigen_;
    UserInteraction& naar_;
};

} // namespace halvorin::testing
