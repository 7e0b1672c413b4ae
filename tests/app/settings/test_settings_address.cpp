// Where a settings dialog's element is: found in the configuration by names and ids, named in the
// schema without ids, and made in a request with its ids, spelled as the configuration spells them.
#include "ConfigRequest.h"
#include "CoreTestSupport.h"
#include "PXRMessage.h"
#include "SettingsAddress.h"

#include <optional>
#include <utility>

namespace {

PXRMsgElement *addElement(PXRMsgElement *parent, const char *name, const char *id = nullptr)
{
    PXRMsgElement *child = PXRMsgElementCreate(name);
    if (id != nullptr)
        PXRMsgElementSetAttribute(child, "id", id);
    PXRMsgElementAddChild(parent, child);
    return child;
}

// Two cameras and two projectors, so that a lookup must follow the id.
PXRMessage addressedConfig()
{
    PXRMessage config = pxrMsgWithRoot("config");
    PXRMsgElement *root = PXRMsgChild(config.get());
    PXRMsgElement *cameras = addElement(root, "cameras");
    for (const char *id : {"0", "1"}) {
        PXRMsgElement *anpr = addElement(addElement(cameras, "camera", id), "anpr");
        PXRMsgElementSetAttribute(addElement(anpr, "ocr"), "camera", id);
    }
    PXRMsgElement *lightings = addElement(root, "lightings");
    for (const char *id : {"1", "2"})
        PXRMsgElementSetAttribute(addElement(lightings, "projector", id), "delay", id);
    PXRMsgElementSetAttribute(addElement(addElement(root, "network"), "mDNS"), "enable", "1");
    return config;
}

struct AddressCase {
    const char *name;
    SettingsAddress address;
    QStringList schemaPath;
    // The found element's marker attribute and its value; none when nothing is found.
    std::optional<std::pair<const char *, const char *>> found;
};

} // namespace

TEST_F(CoreTest, AnAddressFindsItsElementByIdAndNamesItsSchemaPath)
{
    const AddressCase cases[] = {
        {"section",
         SettingsAddress::section({"network", "mDNS"}),
         {"config", "network", "mDNS"},
         std::make_pair("enable", "1")},
        {"module feature of the second camera",
         SettingsAddress::moduleFeature("1", "anpr", "ocr"),
         {"config", "cameras", "camera", "anpr", "ocr"},
         std::make_pair("camera", "1")},
        {"camera absent",
         SettingsAddress::cameraFeature("9", {"anpr"}),
         {"config", "cameras", "camera", "anpr"},
         std::nullopt},
        {"second projector",
         SettingsAddress::lighting("projector=2"),
         {"config", "lightings", "projector"},
         std::make_pair("delay", "2")},
        {"a key without an id",
         SettingsAddress::lighting("projector"),
         {"config", "lightings", "projector"},
         std::nullopt},
    };
    const PXRMessage config = addressedConfig();
    for (const AddressCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.address.schemaPath(), c.schemaPath);
        PXRMsgElement *element = c.address.find(config.get());
        if (c.found) {
            ASSERT_NE(element, nullptr);
            EXPECT_STREQ(PXRMsgElementAttributeValue(element, c.found->first), c.found->second);
        } else {
            EXPECT_EQ(element, nullptr);
        }
    }
}

TEST_F(CoreTest, AnAddressMakesItsElementInARequestWithItsIds)
{
    ConfigRequest request("setConfig");
    const ConfigElement ocr = SettingsAddress::moduleFeature("1", "dgpr", "ocr").in(request, nullptr);
    const ConfigElement projector = SettingsAddress::lighting("projector=2").in(request, nullptr);
    EXPECT_STREQ(PXRMsgElementName(ocr.get()), "ocr");
    PXRMsgElement *camera = PXRMsgElementParent(PXRMsgElementParent(ocr.get()));
    EXPECT_STREQ(PXRMsgElementName(PXRMsgElementParent(ocr.get())), "dgpr");
    EXPECT_STREQ(PXRMsgElementAttributeValue(camera, "id"), "1");
    EXPECT_STREQ(PXRMsgElementAttributeValue(projector.get(), "id"), "2");
    EXPECT_STREQ(PXRMsgElementName(PXRMsgElementParent(PXRMsgElementParent(projector.get()))), "config");
}

// A sensor strict about case gets back the names and ids it sent; a level it lacks takes the
// schema's spelling, and a path in the schema's spelling meets the levels already made.
TEST_F(CoreTest, AnAddressSpellsItsLevelsInARequestAsTheConfigurationDoes)
{
    PXRMessage config = pxrMsgWithRoot("config");
    PXRMsgElement *camera = addElement(addElement(PXRMsgChild(config.get()), "Cameras"), "CAMERA", "Cam-A");
    addElement(camera, "ANPR");
    ConfigRequest request("setConfig");
    const ConfigElement ocr = SettingsAddress::moduleFeature("cam-a", "anpr", "ocr").in(request, config.get());
    QStringList made;
    for (PXRMsgElement *level = ocr.get(); level != nullptr; level = PXRMsgElementParent(level)) {
        const char *id = PXRMsgElementAttributeValue(level, "id");
        made.prepend(QString::fromLatin1(PXRMsgElementName(level)) +
                     (id != nullptr ? "=" + QString::fromLatin1(id) : ""));
    }
    EXPECT_EQ(made.join('/'), "setConfig/config/Cameras/CAMERA=Cam-A/ANPR/ocr");
    EXPECT_EQ(request.path({{"config"}, {"cameras"}, {"camera", "cam-a"}, {"anpr"}, {"ocr"}}).get(), ocr.get());
}
