#pragma once

// The duplicate-tuple check: the tax authority refuses an instance in which two occurrences of a repeatable
// tuple under the same parent have the same content. The instance of the open return is built and parsed,
// and for every repeatable tuple of the VPB element table the texts of its occurrences are compared,
// without regard to ASCII case. Each finding is one line of the result list.

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;

// The comparison itself, on an instance text: true when it parses. At most one finding per tuple kind, the
// first duplicate in document order.
bool FindDuplicateTuples(const std::string& instance, std::vector<std::string>& findings);

class TXbrlDubbelCust {
public:
    virtual ~TXbrlDubbelCust() = default;
    // Clears the result list and runs the check; false when the instance could not be built or parsed.
    virtual bool Check() = 0;
    std::vector<std::string> Result;
};

// The check of the open return, whose profit component is given.
class TXbrlDblVpb : public TXbrlDubbelCust {
public:
    explicit TXbrlDblVpb(THlvWinstData& winstData) : winstData_(winstData) {}
    bool Check() override;

private:
    THlvWinstData& winstData_;
};

// The return checker's entry for this check in its full mode: fills the findings, false when the check could
// not run. Empty until installed.
using TDubbeleTuplesEntry = std::function<bool(std::vector<std::string>& findings)>;
TDubbeleTuplesEntry& DubbeleTuplesEntry();
// Installs the check of the open return on the program's profit component (WinstData).
void InstallDubbeleTuplesEntry();

// What the checker does with the entry in full mode: every finding becomes an error (severity 9) with page
// code 1. Nothing happens without an installed entry.
inline constexpr int kDubbeleTuplesNiveau = 9;
inline constexpr int kDubbeleTuplesPaginaCode = 1;
void VoegDubbeleTuplesToe(const std::function<void(int severity, int pageCode, const std::string& text)>& addError);

} // namespace halvorin
