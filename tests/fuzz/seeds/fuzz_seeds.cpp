// Writes the fuzz targets' seeds from the tests' own builders (the test sensor's announcements,
// pushes and video messages, the panels' full configuration and information, encoded clips):
// `fuzz_seeds <folder>` fills <folder>/<target's seeds>/ as tests/fuzz/corpus/ holds them. The
// schema seeds are written by hand.
#include "Announcer.h"
#include "FuzzPieces.h"
#include "PanelFixtures.h"
#include "RecognitionPushes.h"
#include "SensorScenes.h"
#include "TestClips.h"
#include "WireBytes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace fybsim;
using testclips::Codec;

const std::int64_t kDate = 1700000000000;

std::filesystem::path g_root;

void put(const std::string &folder, const std::string &name, const std::string &bytes)
{
    std::filesystem::create_directories(g_root / folder);
    std::ofstream(g_root / folder / name, std::ios::binary) << bytes;
}

std::string join(const std::vector<std::string> &pieces)
{
    std::string all;
    for (size_t i = 0; i < pieces.size(); i++)
        all += (i ? std::string(fuzzpieces::kNext) : std::string()) + pieces[i];
    return all;
}

// The clip's pictures as camera "0" video messages, 40 ms apart.
std::vector<std::string> videoMessages(Codec codec, int width, int pictures)
{
    testclips::ClipSpec spec;
    spec.codec = codec;
    spec.width = width;
    spec.height = width / 2;
    spec.pictures = pictures;
    spec.gop = 2;
    const testclips::Clip clip = testclips::MakeClip(spec);
    std::vector<std::string> messages;
    for (size_t i = 0; i < clip.packets.size(); i++) {
        const Picture picture{std::string(clip.packets[i].data.begin(), clip.packets[i].data.end()),
                              clip.packets[i].key};
        messages.push_back(wireOf(videoMessage(picture, testclips::CodecName(codec), kDate + 40 * std::int64_t(i))));
    }
    return messages;
}

void writeDiscovery()
{
    const std::string announcement = wireOf(Announcer::announcement(10001, 12001));
    LegacySensorInfo sensor;
    sensor.mac = Mac{0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    LegacyCardInfo card;
    card.name = "card-1";
    card.lockingClient = "192.168.0.9";
    card.slaveAnprMac = Mac{1, 2, 3, 4, 5, 6};
    const std::string shortSensor = Announcer::legacySensor(Mac{1, 2, 3, 4, 5, 6}, 0x2222);
    put("discover", "announcement", announcement);
    put("discover", "legacy-sensor-short", shortSensor);
    put("discover", "legacy-sensor", Announcer::legacySensor(sensor));
    put("discover", "legacy-card", Announcer::legacyCard(card));
    put("discover", "mixed",
        join({announcement, shortSensor, wireOf(Announcer::announcement(10002)), Announcer::legacySensor(sensor),
              announcement, Announcer::legacyCard(card)}));
}

std::vector<std::string> passage()
{
    Passage passage;
    passage.startMs = kDate;
    passage.endMs = kDate + 1000;
    std::vector<std::string> messages;
    for (const Element &message : passageMessages(passage))
        messages.push_back(wireOf(message));
    return messages;
}

void writeApplicationMessages()
{
    const std::string config = wireOf(panelsfixture::fullConfig());
    const std::string infos = wireOf(panelsfixture::fullInfos());
    put("messages", "config", config);
    put("messages", "infos", infos);
    put("messages", "config-then-less", join({config, wireOf(panelsfixture::configWithoutModem())}));
    put("messages", "infos-texts", join({wireOf(infosWithTexts("LT4-000123")), infos}));
    SlaveSetup slave;
    slave.position = "left";
    slave.coveringZone = "10,10,200,100";
    ZoneSetup zone;
    zone.points = {{10, 10}, {200, 10}, {200, 150}};
    put("messages", "config-slave-zone", wireOf(configuration(slave, zone)));
    const std::vector<std::string> recognitions = passage();
    put("messages", "passage", join(recognitions));
    put("messages", "infos-config-passage",
        join({infos, config, recognitions.at(0), recognitions.at(1), recognitions.at(2)}));
    PlateRead read;
    read.plate = "AB123CD";
    read.context = "FR";
    read.reliability = "90";
    read.width = 100;
    read.height = 20;
    read.charReliabilities = {"90", "", "80"};
    put("messages", "trigger-io",
        join({wireOf(triggerResult("7", kDate + 100, &read)), wireOf(ioState(kDate + 140, true)),
              wireOf(signatureDecision(2, kDate + 200, "XY99", "c2lnbmF0dXJl"))}));
    put("messages", "video", join(videoMessages(Codec::Mjpeg, 32, 2)));
}

// A few pictures of each codec, a stream that changes codec, and each codec again at another size.
void writeDecoderInputs()
{
    std::vector<std::string> switched;
    for (Codec codec : {Codec::Mjpeg, Codec::Mpeg1, Codec::H264}) {
        const std::vector<std::string> pictures = videoMessages(codec, 32, 3);
        put("decoder", testclips::CodecName(codec), join(pictures));
        switched.push_back(pictures.front());
        std::vector<std::string> resized = videoMessages(codec, 32, 2);
        for (const std::string &larger : videoMessages(codec, 64, 2))
            resized.push_back(larger);
        put("decoder", std::string(testclips::CodecName(codec)) + "-resized", join(resized));
    }
    put("decoder", "switch", join(switched));
}

// Below the element, the first of that name and id given the other id, or followed by a copy of
// itself under it; false when there is none.
bool shareId(Element &element, const std::string &name, const std::string &id, const std::string &other, bool copied)
{
    for (auto child = element.children.begin(); child != element.children.end(); ++child) {
        const std::string *held = child->attribute("id");
        if (child->name == name && held != nullptr && *held == id) {
            if (copied)
                element.children.insert(child + 1, Element(*child).set("id", other));
            else
                child->set("id", other);
            return true;
        }
        if (shareId(*child, name, id, other, copied))
            return true;
    }
    return false;
}

// The configuration holding every setting where an element shares a sibling's id: the element of
// that name and id takes the other id, or a copy of it is added under it.
std::string sharingAnId(const std::string &name, const std::string &id, const std::string &other, bool copied = false)
{
    Element config = panelsfixture::configWithEverySetting();
    shareId(config, name, id, other, copied);
    return wireOf(config);
}

// A configuration and the information after it, each holding every element a dialog reads, and
// the same with siblings sharing an id, which the sensor cannot tell apart.
void writeSettings()
{
    const std::string infos = wireOf(panelsfixture::infosWithEverySetting());
    put("settings", "http-push-id-shared", join({sharingAnId("server", "2", "4"), infos}));
    put("settings", "routes-id-shared", join({sharingAnId("route", "1", "0"), infos}));
    put("settings", "cameras-id-shared", join({sharingAnId("camera", "1", "0"), infos}));
    put("settings", "lightings-id-shared", join({sharingAnId("led", "1", "1", true), infos}));
    put("settings", "every-setting", join({wireOf(panelsfixture::configWithEverySetting()), infos}));
    put("settings", "other-layouts", join({wireOf(panelsfixture::configWithOtherLayouts()), infos}));
    put("settings", "other-spellings", join({wireOf(panelsfixture::configWithOtherSpellings()), infos}));
    put("settings", "full", join({wireOf(panelsfixture::fullConfig()), wireOf(panelsfixture::fullInfos())}));
}

void writeMessageFiles()
{
    put("msgfile", "config", wireOf(panelsfixture::fullConfig()));
    put("msgfile", "decision", passage().at(1));
    put("msgfile", "announcement", wireOf(Announcer::announcement(10001, 12001)));
}

// The key file's content before enciphering: each text after its 32-bit little-endian length.
std::string keyFileContent(const std::string &key, const std::string &passPhrase)
{
    std::string content;
    for (const std::string &text : {key, passPhrase}) {
        for (int shift = 0; shift < 32; shift += 8)
            content += char((text.size() >> shift) & 0xff);
        content += text;
    }
    return content;
}

void writeKeyFiles()
{
    put("keyfile", "key-and-phrase",
        keyFileContent("-----BEGIN PRIVATE KEY-----\nMIIBVQIBADANBgkqhkiG9w0BAQEFAASCAT8wggE7AgEAAkEA\n"
                       "-----END PRIVATE KEY-----\n",
                       "secret phrase"));
    put("keyfile", "key-only",
        keyFileContent("-----BEGIN RSA PRIVATE KEY-----\nMIIBOgIBAAJBAK\n-----END RSA PRIVATE KEY-----\n", ""));
    put("keyfile", "empty", keyFileContent("", ""));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    g_root = argv[1];
    writeDiscovery();
    writeApplicationMessages();
    writeDecoderInputs();
    writeMessageFiles();
    writeKeyFiles();
    writeSettings();
    return 0;
}
