#pragma once

// A fresh open return with a profit component, built into an instance by the VPB assembly, and the facts of
// that instance read back with pugixml.

#include "filing/vpb_instance.h"
#include "vpb_test_profit.h"
#include "xbrl_structure_check.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace halvorin::testing {

struct Fact {
    std::string Context;
    std::string Value;
    std::string Unit;
};

class VpbInstanceTest : public ::testing::Test {
protected:
    // members 0: a single company; otherwise the parent and members - 1 subsidiaries.
    void Make(int members)
    {
        NieuweAangifte();
        winst = MaakVpbWinst(grid, members, VpbRowNumbers());
    }

    // A component whose chart lacks row 4, which the balance facts read.
    void NieuweAangifteZonderRij4()
    {
        NieuweAangifte();
        std::vector<int> rows = VpbRowNumbers();
        rows.erase(std::find(rows.begin(), rows.end(), 4));
        winst = MaakVpbWinst(grid, 0, rows);
    }

    // Builds the instance; it must pass the structural check.
    std::string Build()
    {
        TXbrl_Vpb vpb(*winst);
        info.Finummer = "001234567";
        messages.clear();
        EXPECT_TRUE(vpb.Build(info, &messages));
        EXPECT_EQ(CheckXbrlStructure(vpb.InstanceText), std::vector<std::string>{});
        instance = vpb.InstanceText;
        doc.load_string(instance.c_str());
        return instance;
    }

    // Every occurrence of a fact by element name, at any depth, in document order.
    std::vector<Fact> Facts(const std::string& name) const
    {
        std::vector<Fact> facts;
        for (const pugi::xpath_node& n : doc.select_nodes(("//*[name()='" + name + "']").c_str()))
            facts.push_back({n.node().attribute("contextRef").value(), n.node().text().get(),
                             n.node().attribute("unitRef").value()});
        return facts;
    }
    std::vector<std::string> ContextIds() const
    {
        std::vector<std::string> ids;
        for (const pugi::xpath_node& n : doc.select_nodes("/*/*[local-name()='context']"))
            ids.push_back(n.node().attribute("id").value());
        return ids;
    }
    pugi::xml_node Context(const std::string& id) const
    {
        return doc.select_node(("/*/*[local-name()='context'][@id='" + id + "']").c_str()).node();
    }

    VpbGrid grid;
    TXbrlBerichtInfo info;  // the message information of the next Build
    std::unique_ptr<THlvWinstData> winst;
    std::vector<TXbrlMessage> messages;
    std::string instance;
    pugi::xml_document doc;
};

} // namespace halvorin::testing
