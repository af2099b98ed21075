/*
 * Counts the open transactions and holds work back until there are none. Each TTransactieVlag adds
 * to one shared count while it is set; NaTransacties queues work while that count is above zero.
 * When the last one ends, the installed callback is told that something waits, and the queue
 * itself is emptied by the VoerUit functions. These differ in what happens to a failure: it goes
 * to the caller, back into the queue, or to a message.
 */
#include "foundation/open_transactions.h"
#include "foundation/service_slots.h"
#include "foundation/user_interaction.h"

#include <atomic>
#include <deque>
#include <exception>
#include <iterator>
#include <utility>

namespace halvorin {

namespace {

std::atomic<int> aantalOpen{0};
// Set while the list runs.
bool bezig = false;
std::atomic<TTransactieBewaker> bewaker{nullptr};
HLV_INGANG(TNaLaatsteTransactie, NaLaatsteTransactie, nullptr);

// Only the screen's thread shows anything, so only it keeps what waits.
std::deque<std::function<void()>>& Wachtend()
{
    static std::deque<std::function<void()>> wachtend;
    return wachtend;
}

// Lets no exception out, so VoerUitNaTransactiesEnMeld can go on with the next piece of work.
void MeldMislukt(const std::string& fout)
{
    try {
        MessageDialog(fout, mtError, mbOKAlleen, 0);
    } catch (...) {
        // Telling failed as well: nothing more can be said.
    }
}

void EenMinder()
{
    if (--aantalOpen == 0 && !Wachtend().empty())
        if (const TNaLaatsteTransactie melder = NaLaatsteTransactie())
            melder();
}

} // namespace

TTransactieVlag::~TTransactieVlag()
{
    if (open_)
        EenMinder();
}

// Only a real change counts: setting true, true, false moves the count from 0 to 1, 1 and 0. open_
// is updated first, so the callback already sees this flag closed.
TTransactieVlag& TTransactieVlag::operator=(bool open)
{
    const bool was = open_;
    open_ = open;
    if (open && !was)
        ++aantalOpen;
    else if (!open && was)
        EenMinder();
    return *this;
}

int OpenTransacties()
{
    return aantalOpen.load();
}

TTransactieBewaker ZetTransactieBewaker(TTransactieBewaker nieuw)
{
    // Gives back the former guard, so that a caller can restore it.
    return bewaker.exchange(nieuw);
}

void ControleerGeenTransactie(const std::string& wat)
{
    if (OpenTransacties() == 0)
        return;
    if (const TTransactieBewaker b = bewaker.load())
        b(wat);
}

void NaTransacties(std::function<void()> werk)
{
    if (OpenTransacties() > 0) {
        Wachtend().push_back(std::move(werk));
        return;
    }
    // What waited from before comes first; its failure is not this caller's.
    VoerUitNaTransactiesVoorMelding();
    werk();
}

bool MeldingWacht(std::uint16_t knoppen)
{
    // OK must be present, and nothing besides OK and Help: OK with Help waits, OK with any other
    // button does not.
    const bool vraagtNiets = (knoppen & Knop(mbOK)) != 0 && (knoppen & ~(Knop(mbOK) | Knop(mbHelp))) == 0;
    return vraagtNiets && OpenTransacties() > 0;
}

bool WachtOpTransacties()
{
    return !Wachtend().empty();
}

void VoerUitNaTransacties()
{
    // What one of them says itself is said at once, in its place: a call from inside goes back.
    if (bezig)
        return;
    // The destructor clears the mark also when the work throws; otherwise the queue would never
    // run again.
    struct Bezig {
        Bezig() { bezig = true; }
        ~Bezig() { bezig = false; }
    } markering;
    while (OpenTransacties() == 0 && !Wachtend().empty()) {
        // Taken out before it runs, so work that throws is not run twice. The loop tests the count
        // again each time, because the work may open a transaction.
        std::function<void()> werk = std::move(Wachtend().front());
        Wachtend().pop_front();
        werk();
    }
}

void VoerUitNaTransactiesVoorMelding()
{
    if (bezig)
        return;
    std::deque<std::function<void()>> mislukt;
    while (OpenTransacties() == 0 && WachtOpTransacties()) {
        try {
            VoerUitNaTransacties();
        } catch (...) {
            mislukt.push_back([fout = std::current_exception()] { std::rethrow_exception(fout); });
        }
    }
    if (mislukt.empty())
        return;
    // Put back only after the loop, which would otherwise meet the same failures endlessly. If A
    // and C fail and B succeeds, the queue then starts with A's and C's errors, in that order, to
    // be thrown at a later run.
    Wachtend().insert(Wachtend().begin(), std::make_move_iterator(mislukt.begin()),
                      std::make_move_iterator(mislukt.end()));
    if (const TNaLaatsteTransactie melder = NaLaatsteTransactie(); melder && OpenTransacties() == 0)
        melder();
}

void VoerUitNaTransactiesEnMeld()
{
    if (bezig)
        return;
    // A failure ends one run only; the message comes after the running mark is cleared, and the
    // loop then continues with what is left.
    while (OpenTransacties() == 0 && WachtOpTransacties()) {
        try {
            VoerUitNaTransacties();
        } catch (const std::exception& fout) {
            MeldMislukt(fout.what());
        } catch (...) {
            MeldMislukt("onbekende fout");
        }
    }
}

TNaLaatsteTransactie ZetNaLaatsteTransactie(TNaLaatsteTransactie melder)
{
    const TNaLaatsteTransactie vorige = NaLaatsteTransactie();
    NaLaatsteTransactie() = melder;
    return vorige;
}

} // namespace halvorin
