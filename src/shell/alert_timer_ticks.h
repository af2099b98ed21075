#pragma once

// The rule behind the main frame's assessment-alert timer, one tick a second. The frame reads the alert's
// state into a tick's input; the rule says what that tick does: log the thread's error, open the alert list
// by itself, or start the background query. The query starts on the second tick and then every 600 ticks
// (ten minutes); the list opens by itself at most once per program run, through the once-at-start flag that
// the caller clears when it is told to open the list.

#include <string>

namespace halvorin {

struct TEkaTikInvoer {
    bool FrameWeg = false;             // the frame is being destroyed
    bool AlertAan = true;              // the main window's alert flag
    bool NieuweEKAs = false;           // the two watch settings
    bool Termijnbewaking = false;
    std::string Fout;                  // the thread's error text, taken (and so cleared) by the caller
    bool EenmaligBijStart = false;     // the once-at-start flag
    bool ModaalOpen = false;           // a modal dialog is open
    bool ThreadBezig = false;          // the query runs
    bool ShowEKAbijStart = true;
    bool NieuweKopieen = false;        // the thread's two flags
    bool VerlopendeKopieen = false;
};

struct TEkaTikUitvoer {
    std::string LogFout;               // to be logged (only logged) when not empty
    bool ToonLijst = false;            // open the alert list (and clear the once-at-start flag)
    bool StartQuery = false;           // start the background query
};

class TEkaTikker {
public:
    TEkaTikUitvoer Tik(const TEkaTikInvoer& invoer);
    int Teller() const { return teller_; }

private:
    int teller_ = 1;
};

// The prefix under which a thread error is logged.
inline constexpr const char* kEkaAlertFout = "Fout bij uitvoeren EKA-alert:";

} // namespace halvorin
