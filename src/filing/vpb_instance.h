#pragma once

// The XBRL instance of the open VPB return: the declarant party and, for a fiscal unity, the parent party and
// one party per subsidiary with the dates it joined or left, written by the VPB builder as one text.

#include "filing/vpb_party.h"

#include <string>
#include <vector>

namespace halvorin {

// The declarant. Its fill writes the annual accounts of the master package; the declarant's other facts
// come with their own writers.
class TVDeclDJ : public TXBRL_VCust {
public:
    TVDeclDJ();
    bool Fill() override;
};

// The parent company of a fiscal unity: the commercial figures of package 0.
class TVHoldDJ : public TXBRL_VCust {
public:
    TVHoldDJ();
    bool Fill() override;
};

// A subsidiary of a fiscal unity: the commercial figures of its package (its serial number).
class TVSubsDJ : public TXBRL_VCust {
public:
    TVSubsDJ();
    bool Fill() override;
};

class TXbrl_Vpb {
public:
    explicit TXbrl_Vpb(THlvWinstData& winstData) : winstData_(winstData) {}

    // Builds the instance of the open return into InstanceText (lines joined by CR LF). The builder's
    // messages are appended to the list when one is given, whether the build succeeds or not. An exception
    // of a writer reaches the caller; the master package is active again at that point only when it was
    // raised while the parties were being added.
    bool Build(const TXbrlBerichtInfo& info, std::vector<TXbrlMessage>* messages);

    std::string InstanceText;

private:
    THlvWinstData& winstData_;
};

} // namespace halvorin
