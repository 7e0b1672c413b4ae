// A unicast discovery client between the kept element, the operator's entry and the request.
#include "UnicastClient.h"

#include "PXRMessage.h"

#include <gtest/gtest.h>

namespace {

// gives tells whether fromEntry returns a client; address, port and portValid are only checked
// when it does.
struct EntryCase {
    const char *entry;
    bool gives;
    const char *address;
    const char *port;
    bool portValid;
};

TEST(UnicastClient, EntriesSplitAtOneColonOrAfterBracketsAndABareAddressTakesTheDiscoveryPort)
{
    const EntryCase cases[] = {
        {"", false, "", "", true},
        {"10.0.0.1", true, "10.0.0.1", "22022", true},
        {"10.0.0.1:4000", true, "10.0.0.1", "4000", true},
        {"10.0.0.1:", true, "10.0.0.1", "", true},
        {":4000", true, "", "4000", true},
        {":", true, "", "", true},
        {"fe80::1", true, "fe80::1", "22022", true},
        {"10.0.0.1:4000:1", true, "10.0.0.1:4000:1", "22022", true},
        {"[fe80::1]:22022", true, "fe80::1", "22022", true},
        {"[fe80::1]", true, "fe80::1", "22022", true},
        {"[fe80::1]:", true, "fe80::1", "", true},
        {"[10.0.0.1]:4000", true, "10.0.0.1", "4000", true},
        {"[]:4000", true, "", "4000", true},
        {"[fe80::1]:abc", true, "fe80::1", "abc", false},
        {"[fe80::1", false, "", "", true},
        {"[fe80::1]22022", false, "", "", true},
        {"[fe80::1] :22022", false, "", "", true},
        {"10.0.0.1:abc", true, "10.0.0.1", "abc", false},
        {"10.0.0.1:0", true, "10.0.0.1", "0", false},
        {"10.0.0.1:65535", true, "10.0.0.1", "65535", true},
        {"10.0.0.1:65536", true, "10.0.0.1", "65536", false},
        {"10.0.0.1:-1", true, "10.0.0.1", "-1", false},
        {"10.0.0.1: 80", true, "10.0.0.1", " 80", false},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.entry);
        const std::optional<UnicastClient> client = UnicastClient::fromEntry(QString::fromUtf8(c.entry));
        // ASSERT, so the client is never dereferenced when the case expects no client or the call
        // gives none.
        ASSERT_EQ(client.has_value(), c.gives);
        if (!client)
            continue;
        EXPECT_EQ(client->address, c.address);
        EXPECT_EQ(client->port, c.port);
        EXPECT_EQ(client->portValid(), c.portValid);
    }
}

// A kept client's text shows the port only when it is not empty; an address with a colon is
// bracketed only when a port follows; with no address attribute the text is empty even when a port
// is set, and a null element gives a null QString.
TEST(UnicastClient, TheEntryOfAKeptClientShowsItsPortOnlyWhenNotEmpty)
{
    struct TextCase {
        const char *address;
        const char *port;
        const char *text;
    };
    const TextCase cases[] = {
        {"10.3.3.3", "22022", "10.3.3.3:22022"}, {"10.3.3.4", "", "10.3.3.4"},
        {"10.3.3.5", nullptr, "10.3.3.5"},       {"", "4000", ":4000"},
        {"fe80::1", "22022", "[fe80::1]:22022"}, {"fe80::1", "", "fe80::1"},
        {"fe80::1", nullptr, "fe80::1"},         {nullptr, "4000", ""},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.text);
        PXRMessage message(PXRMsgCreate());
        PXRMsgElement *client = PXRMsgElementCreate("client0");
        // The client element is set as the message's child, as a kept client would be read.
        PXRMsgSetChild(message.get(), client);
        if (c.address != nullptr)
            PXRMsgElementSetAttribute(client, "address", c.address);
        if (c.port != nullptr)
            PXRMsgElementSetAttribute(client, "port", c.port);
        EXPECT_EQ(UnicastClient::textOf(client), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(UnicastClient::textOf(nullptr), QString());
}

// The text of a kept client with a port must parse back to the same address and port; for "a:b"
// with port 1 this needs the brackets, since "a:b:1" would stay whole as an address with the port
// 22022.
TEST(UnicastClient, TheEntryOfAKeptClientWithAPortGivesItBack)
{
    const struct {
        const char *address;
        const char *port;
    } cases[] = {{"10.3.3.3", "22022"}, {"fe80::1", "22022"}, {"2001:db8::7", "4000"}, {"", "4000"}, {"a:b", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        PXRMessage message(PXRMsgCreate());
        PXRMsgElement *kept = PXRMsgElementCreate("client0");
        PXRMsgSetChild(message.get(), kept);
        PXRMsgElementSetAttribute(kept, "address", c.address);
        PXRMsgElementSetAttribute(kept, "port", c.port);
        const std::optional<UnicastClient> client = UnicastClient::fromEntry(UnicastClient::textOf(kept));
        ASSERT_TRUE(client.has_value());
        EXPECT_EQ(client->address, c.address);
        EXPECT_EQ(client->port, c.port);
    }
}

} // namespace
