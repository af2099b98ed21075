#pragma once

// The news feed reader: parses the feed of the maker's product site, filters its items by keywords,
// notices an announced newer program version and hands the result to the main window through a
// notification. Texts are Windows-1252.

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// One news item.
struct TRSSData {
    std::string Datum;   // the publication date as RSSDatum gives it, empty when the item has none
    std::string Titel;
    std::string Link;
    bool Tonen = false;  // passes the keyword filter
};

// Result codes of the notification: nothing to show, show the news (on request), show it because a new
// first title arrived (automatic run).
inline constexpr int kRssNiets = 0;
inline constexpr int kRssOpVerzoek = 2;
inline constexpr int kRssNieuweTitel = 3;

// "dd-mm-yyyy" gives "dd mmm yyyy" with the Dutch month; a longer text is read as an RFC 822 date and gives
// e.g. "Zo 06 Nov 2022 08:49".
std::string RSSDatum(std::string_view tekst);

// True when an item with this title (and keyword code, when it has one) passes the filter: an empty
// filter or exactly "Alles" shows everything, otherwise one of the ";"-separated words must occur.
bool RssFilterToont(std::string_view filter, std::string_view titel, const std::string* trefwoordcode);

// The download program beside the program file.
std::filesystem::path RssDownloadProgramma();

// How long the reader waits for the download program, in milliseconds: beyond its own time limit of a minute.
inline constexpr int kRssDownloadLimiet = 70000;

// Runs the download program with the address as its one argument (no shell) and returns its standard
// output; throws std::runtime_error with the program's reason (in Dutch, without the program's name) when it
// fails. Gives up, killing it, once stopvlag or annuleer (when given) is set, and returns nothing then.
std::string DownloadRss(const std::filesystem::path& programma, const std::string& url,
                        const std::atomic<bool>& stopvlag, const std::atomic<bool>* annuleer = nullptr);

// What a user who asked for the news reads when the download failed for the given reason: what went wrong and
// what to do.
std::string RssFoutMelding(const std::string& reden);
// Whether the text is a news feed: XML with an rss element holding a channel.
bool IsRssFeed(std::string_view xml);
// What the user reads when the news service answered with a text that is no news feed.
inline constexpr const char* kRssGeenFeed =
    "De nieuwsberichten konden niet worden gelezen: het antwoord van de nieuwsdienst is geen nieuwsoverzicht.\r\n"
    "Probeer het later opnieuw; blijft dit zo, controleer dan het adres van de nieuwsdienst in de instellingen.";

class TRSSFeedLezer {
public:
    using TOnGelezen = std::function<void(const std::string& laatsteTitel, int code)>;

    // stopvlag: the main window's closing flag; once it is set the reader does nothing more. The
    // notification is called on the download thread.
    TRSSFeedLezer(const std::atomic<bool>& stopvlag, TOnGelezen onGelezen, std::string feedUrl);
    ~TRSSFeedLezer();  // waits for the download thread (the closing flag is set first)

    // Starts a download of the feed on a thread of its own: 1, or 0 when the download program is missing
    // (reported on request, silent in an automatic run) or a download still runs.
    int Start(unsigned char soort, bool automatisch, const std::string& updateTrefwoord, const std::string& filter,
              const std::string& laatsteTitel);
    bool DownloadBezig() const { return bezig_; }
    // Gives the running download up (the user's Annuleren): nothing is said of it and nothing is shown.
    void Annuleer() { annuleer_ = true; }
    const std::string& FeedUrl() const { return feedUrl_; }
    // A new address for the next start (not while a download runs).
    void ZetFeedUrl(std::string url)
    {
        if (!bezig_)
            feedUrl_ = std::move(url);
    }

    // Parses the feed text into Berichten; 1 when parsed through, 0 when it ended early (the items
    // read so far stay).
    int LeesFeed(std::string_view xml);

    // Handles a downloaded feed: parses it, works out the code and notifies.
    void Gelezen(std::string_view feed);

    // True when no newer version than the given one was announced.
    bool IsNieuwsteVersie(std::string_view versie) const;

    std::string LaatsteTitel;
    std::string Filter;
    unsigned char Soort = 0;
    bool Automatisch = false;
    std::string UpdateTrefwoord;  // lower case and trimmed
    std::string NieuwsteVersie;   // digits and dots, empty until announced
    std::vector<TRSSData> Berichten;

private:
    void Download();

    const std::atomic<bool>& stopvlag_;
    TOnGelezen onGelezen_;
    std::string feedUrl_;
    std::atomic<bool> bezig_{false};
    std::atomic<bool> annuleer_{false};
    std::thread thread_;
};

} // namespace halvorin
