/*
 * Lets a second start of the program hand over to the copy already running.
 * ControleerEnkeleInstantie takes a start lock, tries to reach a running copy through a local
 * socket and sends it a framed request; if nobody answers, it becomes the listener itself. In the
 * listener, NieuweVerbinding checks the user behind each connection, collects bytes until
 * LeesBerichtFrame yields one message, and calls Activeer. A request that arrives before
 * ZetOpActiveer has supplied an action is remembered and carried out then.
 */
#include "shell/single_instance.h"

#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace halvorin {

namespace {

constexpr int kVerbindWachttijd = 1000;   // ms for a connect to the running copy
constexpr int kSchrijfWachttijd = 1000;   // ms for the request to be written
constexpr int kSlotWachttijd = 10000;     // ms to wait for the start lock of another copy
constexpr int kBerichtWachttijd = 2000;   // ms a peer has to send its whole message before it is dropped

// A folder of the user alone: made 0700 when missing; an existing one must be a real folder of this user,
// and is made 0700.
bool MaakEigenMap(const std::string& map)
{
    // An existing name is no failure yet; the tests below decide whether it can be used.
    if (::mkdir(map.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder is refused as well.
    if (::lstat(map.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(map.c_str(), 0700) != 0)
        return false;
    return true;
}

void LogRegel(const std::string& tekst)
{
    FoutMelding(tekst, true);
}

} // namespace

std::string MaakBerichtFrame(const std::string& bericht)
{
    // The empty result means too long; an empty message still gives a frame of four bytes.
    if (bericht.size() > kMaxBerichtLengte)
        return {};
    const auto n = static_cast<std::uint32_t>(bericht.size());
    std::string frame;
    // The length goes first, highest byte first: 300 becomes 0, 0, 1, 44.
    frame.push_back(static_cast<char>((n >> 24) & 0xFF));
    frame.push_back(static_cast<char>((n >> 16) & 0xFF));
    frame.push_back(static_cast<char>((n >> 8) & 0xFF));
    frame.push_back(static_cast<char>(n & 0xFF));
    return frame + bericht;
}

std::optional<std::string> LeesBerichtFrame(std::string& ontvangen, bool& fout)
{
    fout = false;
    if (ontvangen.size() < 4)
        return std::nullopt;
    // Without the step through unsigned char, a byte of 128 or more could be sign-extended and
    // spoil the length.
    const auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ontvangen[i])); };
    const std::uint32_t n = (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    // Tested before the body is awaited, so an excessive length fails as soon as its four bytes
    // are in.
    if (n > kMaxBerichtLengte) {
        fout = true;
        return std::nullopt;
    }
    if (ontvangen.size() < 4 + static_cast<std::size_t>(n))
        return std::nullopt;
    std::string bericht = ontvangen.substr(4, n);
    // Removes just this frame; bytes behind it stay in ontvangen, where the caller can see that
    // more was sent.
    ontvangen.erase(0, 4 + static_cast<std::size_t>(n));
    return bericht;
}

std::string EnkeleInstantieMap()
{
    std::string basis;
    // The runtime folder is used only when it is an absolute path to a folder of this user with
    // mode 0700 exactly; otherwise the application data folder serves.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 0777) == 0700)
            basis = runtime;
    }
    if (basis.empty()) {
        const std::filesystem::path data = SpecialFolder(CSIDL_LOCAL_APPDATA);
        if (data.empty())
            return {};
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        basis = PadNaarTekst(data / "Halvorin");
        if (!MaakEigenMap(basis))
            return {};
    }
    const std::string map = basis + "/halvorin";
    // The answer ends in "/", so callers append a file name directly; empty means that no suitable
    // folder could be had.
    return MaakEigenMap(map) ? map + "/" : std::string();
}

std::string VeiligeSocketNaam(const std::string& blokNaam)
{
    std::string naam;
    for (const char c : blokNaam) {
        const auto u = static_cast<unsigned char>(c);
        // Each byte outside the ASCII letters and digits becomes "_", so "Deel 2/A" gives
        // "Deel_2_A" and no separator reaches the socket path. Different names can end up the
        // same.
        naam.push_back(((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) ? c : '_');
    }
    return naam.empty() ? std::string("halvorin") : naam;
}

bool PeerIsGebruiker(qintptr socket, uid_t gebruiker)
{
    struct ucred cred {};
    socklen_t lengte = sizeof cred;
    // The kernel supplies these credentials for the connected peer, so they do not depend on
    // anything the peer sends.
    if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &cred, &lengte) != 0 ||
        lengte != sizeof cred)
        return false;
    return cred.uid == gebruiker;
}

TEnkeleInstantie::TEnkeleInstantie(std::optional<uid_t> verwachteGebruiker) : verwacht_(verwachteGebruiker) {}

TEnkeleInstantie::~TEnkeleInstantie()
{
    if (server_)
        server_->close();
}

bool TEnkeleInstantie::Luistert() const
{
    return server_ && server_->isListening();
}

// True means that this copy goes on starting, false that a running copy was reached. Trouble with
// the folder, the lock or the listening also gives true, so that it does not keep the user from
// working.
bool TEnkeleInstantie::ControleerEnkeleInstantie(const std::string& blokNaam)
{
    const std::string map = EnkeleInstantieMap();
    if (map.empty()) {
        LogRegel("Enkele instantie: geen veilige map voor het programmaslot; het programma start zonder slot.");
        return true;
    }
    const std::string socketPad = map + VeiligeSocketNaam(blokNaam);
    // Held until this function returns, covering connect, cleanup and listen; otherwise two copies
    // starting together could both find nobody and remove each other's socket. The three waits
    // while connected are at most a second each, well within the ten that another copy waits for
    // the lock.
    QLockFile slot(QString::fromStdString(map + "start.lock"));
    slot.setStaleLockTime(30000);
    if (!slot.tryLock(kSlotWachttijd)) {
        LogRegel("Enkele instantie: het startslot is niet te krijgen; het programma start zonder slot.");
        return true;
    }

    {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPad));
        if (socket.waitForConnected(kVerbindWachttijd)) {
            const std::string frame = MaakBerichtFrame(kActiveerBericht);
            socket.write(frame.data(), static_cast<qint64>(frame.size()));
            socket.waitForBytesWritten(kSchrijfWachttijd);
            socket.disconnectFromServer();
            // The disconnect may already be complete, and then there is nothing left to wait for.
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(kSchrijfWachttijd);
            return false;
        }
    }

    // Nobody answers: a socket file left there is stale, and only now, under the lock, is it removed.
    QLocalServer::removeServer(QString::fromStdString(socketPad));
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(4);
    if (!server->listen(QString::fromStdString(socketPad))) {
        LogRegel("Enkele instantie: luisteren mislukt (" + Utf8ToCp1252(server->errorString().toStdString()) +
                 "); het programma start zonder slot.");
        return true;
    }
    // Stored only after listening succeeded, so Luistert stays false in a copy that runs without
    // the socket.
    server_ = std::move(server);
    map_ = map;
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { NieuweVerbinding(); });
    return true;
}

void TEnkeleInstantie::NieuweVerbinding()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const uid_t gebruiker = verwacht_.value_or(::geteuid());
        // Decided before any byte is read; a refused peer is counted and dropped.
        if (!PeerIsGebruiker(socket->socketDescriptor(), gebruiker)) {
            ++geweigerd_;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Shared pointers, because the two callbacks below run after this function has returned.
        // afgehandeld lets whichever comes first finish the connection, so that it is counted and
        // closed once.
        auto ontvangen = std::make_shared<std::string>();
        auto afgehandeld = std::make_shared<bool>(false);
        QPointer<QLocalSocket> bewaakt(socket);
        // A peer that sends no whole message in time is dropped: half-sent messages never pile up open
        // connections.
        Straks(
            socket,
            [this, bewaakt, afgehandeld] {
                if (!bewaakt || *afgehandeld)
                    return;
                *afgehandeld = true;
                ++geweigerd_;
                bewaakt->abort();
                bewaakt->deleteLater();
            },
            kBerichtWachttijd);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, bewaakt, ontvangen, afgehandeld] {
            if (!bewaakt || *afgehandeld)
                return;
            const QByteArray bytes = bewaakt->readAll();
            ontvangen->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            bool fout = false;
            const std::optional<std::string> bericht = LeesBerichtFrame(*ontvangen, fout);
            // No message and no error means that the frame is still incomplete: keep the bytes and
            // wait for the next readyRead.
            if (!fout && !bericht && ontvangen->size() <= 4 + kMaxBerichtLengte)
                return;
            // One frame per connection: whatever it holds, the connection ends here.
            *afgehandeld = true;
            // Bytes after the frame make the request invalid, even when the message itself is
            // right.
            if (bericht && *bericht == kActiveerBericht && ontvangen->empty())
                Activeer();
            else
                ++geweigerd_;
            bewaakt->abort();
            bewaakt->deleteLater();
        });
    }
}

void TEnkeleInstantie::Activeer()
{
    if (opActiveer_)
        opActiveer_();
    else
        wachtendeActivering_ = true;
}

void TEnkeleInstantie::ZetOpActiveer(std::function<void()> actie)
{
    opActiveer_ = std::move(actie);
    if (opActiveer_ && wachtendeActivering_) {
        // Cleared before the call, so an action that comes back here does not run the same request
        // twice.
        wachtendeActivering_ = false;
        opActiveer_();
    }
}

} // namespace halvorin
