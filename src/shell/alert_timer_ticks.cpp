/*
 * Turns each timer tick's state into actions, keeping one countdown between calls that the early
 * returns leave untouched.
 */
#include "shell/alert_timer_ticks.h"

namespace halvorin {

TEkaTikUitvoer TEkaTikker::Tik(const TEkaTikInvoer& invoer)
{
    TEkaTikUitvoer uit;
    if (invoer.FrameWeg || !invoer.AlertAan || !(invoer.NieuweEKAs || invoer.Termijnbewaking))
        return uit;
    if (!invoer.Fout.empty()) {
        uit.LogFout = std::string(kEkaAlertFout) + invoer.Fout;
        return uit;
    }
    if (invoer.EenmaligBijStart && !invoer.ModaalOpen && !invoer.ThreadBezig && invoer.ShowEKAbijStart &&
        (invoer.NieuweKopieen || invoer.VerlopendeKopieen))
        uit.ToonLijst = true;
    // From the initial 1, the first counted tick only reaches 0; the second starts the query and
    // leaves 599.
    if (teller_ <= 0) {
        uit.StartQuery = true;
        teller_ = 600;
    }
    --teller_;
    return uit;
}

} // namespace halvorin
