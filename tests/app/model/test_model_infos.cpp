// Facts the model derives from its kept trees: cameras and their order, sizes, algorithms,
// lightings, flags, rescaled coordinates, zones and LED current ranges.
#include "ModelTestSupport.h"

namespace {

// Lets a width and height that the model writes through two out-pointers be compared in one
// assertion; the defaulted equality compares both fields.
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size &) const = default;
};

// Lets googletest print a mismatched Size as text such as 1280x960.
void PrintTo(const Size &size, std::ostream *out)
{
    *out << size.width << "x" << size.height;
}

// Builds an enabledAlgorithms element with one child per name, keeping the given order.
Element algorithms(std::initializer_list<const char *> names)
{
    Element list("enabledAlgorithms");
    for (const char *name : names)
        list.add(Element(name));
    return list;
}

} // namespace

class ModelInfosTest : public ModelTest
{
protected:
    // Pushes one infos tree, then has the model parse it. The tree holds fixed sensor and security
    // facts, the given cameras and one extra element. The extra defaults to an empty anpr element,
    // so tests that need contexts or lightings pass their own.
    void keepInfos(Element cameras, Element extra = Element("anpr"))
    {
        push(Element("infos")
                 .add(Element("sensor").set("productVersion", "6.2.1").set("setConfigForbidden", "true"))
                 .add(Element("security").set("lockPasswordNeeded", "1"))
                 .add(std::move(cameras))
                 .add(std::move(extra)));
        // Parsing follows the push, so the facts read below come from this tree.
        model->parseInfos();
    }
    Size cameraSize(const char *id)
    {
        // Both fields start at 0, so an expected 0x0 holds whether the model writes zeros or
        // writes nothing.
        Size size;
        model->cameraSize(id, &size.width, &size.height);
        return size;
    }
    Size stillSize(const char *id)
    {
        // Starts at 0x0 for the same reason as cameraSize.
        Size size;
        model->stillPictureSize(id, &size.width, &size.height);
        return size;
    }
};

// Ids sort as text, so "10" falls between "1" and "2". Indexes 3 and -1 are out of range and give
// an empty id.
TEST_F(ModelInfosTest, CamerasAreOrderedByTheirIdTextAndUnknownIdsAddNoCamera)
{
    keepInfos(Element("cameras").add(camera("2", {{"cameraModel", "two"}})).add(camera("10")).add(camera("1")));

    ASSERT_EQ(model->cameraCount(), 3);
    EXPECT_EQ(model->cameraId(0), "1");
    EXPECT_EQ(model->cameraId(1), "10");
    EXPECT_EQ(model->cameraId(2), "2");
    EXPECT_EQ(model->cameraId(3), "");
    EXPECT_EQ(model->cameraId(-1), "");
    // The label is the bracketed id followed by the cameraModel. An unknown id such as "7" still
    // gets its bracket, with an empty name.
    EXPECT_EQ(model->cameraLabel("2"), "[2] two");
    EXPECT_EQ(model->cameraLabel("7"), "[7] ");
    EXPECT_EQ(model->lightingLabel("led=9"), "[led=9] ");
    // These lookups of unknown ids must not create cameras: the count stays 3 and index 3 stays
    // empty.
    EXPECT_TRUE(model->enabledAlgorithms("8").isEmpty());
    EXPECT_EQ(model->cameraCount(), 3);
    EXPECT_EQ(model->cameraId(3), "");
}

TEST_F(ModelInfosTest, FlagsVersionContextsAndAlgorithmsComeFromTheInformation)
{
    keepInfos(Element("cameras").add(camera("0").add(algorithms({"anpr", "dgpr"}))),
              Element("anpr").set("possibleContexts", "FRA,ESP"));

    // The version and both flags come from the fixed sensor and security elements that keepInfos
    // adds; "true" and "1" both read as set.
    EXPECT_EQ(model->productVersion(), "6.2.1");
    EXPECT_EQ(model->possibleContexts(), "FRA,ESP");
    EXPECT_TRUE(model->configForbidden());
    EXPECT_TRUE(model->lockPasswordNeeded());
    EXPECT_EQ(model->enabledAlgorithms("0"), QStringList({"anpr", "dgpr"}));
}

TEST_F(ModelInfosTest, CameraSizeFromItsTextOrDefaults)
{
    keepInfos(Element("cameras")
                  .add(camera("0", {{"size", "1280x960"}}))
                  .add(camera("1", {{"size", "1280"}}))
                  .add(camera("2"))
                  .add(camera("3", {{"size", "axb"}}))
                  .add(camera("4", {{"size", "1x2x3"}})));

    EXPECT_EQ(cameraSize("0"), (Size{1280, 960}));
    // A text that doesn't split into exactly two parts, such as "1280" or "1x2x3", gives 720x288.
    // An unknown camera gives the same. A camera without a size attribute gives 1920x1080 instead.
    EXPECT_EQ(cameraSize("1"), (Size{720, 288}));
    EXPECT_EQ(cameraSize("2"), (Size{1920, 1080}));
    // "axb" splits into two parts but neither is a number, and 0x0 is expected.
    EXPECT_EQ(cameraSize("3"), (Size{0, 0}));
    EXPECT_EQ(cameraSize("4"), (Size{720, 288}));
    EXPECT_EQ(cameraSize("99"), (Size{720, 288}));
}

TEST_F(ModelInfosTest, StillPictureSizeFromTheConfigurationElseTheCameraSize)
{
    keepInfos(Element("cameras").add(camera("0", {{"size", "1920x1080"}})).add(camera("1", {{"size", "800x600"}})));
    push(Element("config").add(Element("cameras")
                                   .add(camera("0").add(Element("stillPicture").set("size", "640x480")))
                                   .add(camera("1").add(Element("stillPicture")))
                                   .add(camera("2").add(Element("stillPicture").set("size", "12")))));

    EXPECT_EQ(stillSize("0"), (Size{640, 480}));
    // A stillPicture without a size falls back to the camera's own size from infos.
    EXPECT_EQ(stillSize("1"), (Size{800, 600}));
    // "12" is not a width-by-height text, and camera 2 has no infos entry, so both steps end at
    // 720x288.
    EXPECT_EQ(stillSize("2"), (Size{720, 288}));
    EXPECT_EQ(stillSize("9"), (Size{720, 288}));
}

TEST_F(ModelInfosTest, CoordinatesAreScaledForTheCameraThatRunsTheAlgorithm)
{
    keepInfos(Element("cameras")
                  .add(camera("0", {{"size", "800x600"}}).add(algorithms({"dgpr"})))
                  .add(camera("1", {{"size", "1920x1080"}}).add(algorithms({"anpr"})))
                  .add(camera("2", {{"size", "1920x1080"}}).add(algorithms({"dgpr"}))));
    push(Element("config").add(Element("cameras")
                                   .add(camera("0").add(Element("stillPicture").set("size", "400x300")))
                                   .add(camera("1").add(Element("stillPicture").set("size", "960x540")))
                                   .add(camera("2").add(Element("stillPicture").set("size", "0x0")))));
    struct Case {
        const char *root;
        const char *attribute;
        bool horizontal;
        int expected;
    };
    // Camera 1 is 1920x1080 shown at 960x540, and camera 0 is 800x600 shown at 400x300: both
    // factors are 2, so x=100 becomes 200 and y=50 becomes 100. Camera 2's 0x0 still picture is
    // never used, because camera 0 is the first camera with dgpr.
    const Case cases[] = {
        {"triggerResult", "x", true, 200},                            // counted as anpr: camera 1
        {"anpr", "y", false, 100},          {"dgpr", "x", true, 200}, // camera 0, the first with dgpr
        {"classification", "x", true, 200},                           // no camera: the first one
        {"anpr", "missing", true, 0},
    };
    for (const Case &c : cases) {
        // Each message has a decision child with x=100 and y=50; the root name picks the algorithm
        // and through it the camera.
        PXRMsg *msg = receivedMessage(Element(c.root).add(Element("decision").set("x", "100").set("y", "50")));
        // horizontal selects the width ratio, otherwise the height ratio. An attribute the
        // decision lacks gives 0.
        EXPECT_EQ(Model::scaleCoordinate(msg, c.attribute, c.horizontal), c.expected) << c.root << " " << c.attribute;
        PXRMsgDestroy(msg);
    }
}

TEST_F(ModelInfosTest, StillPictureWithoutSizeLeavesCoordinatesUnscaled)
{
    keepInfos(Element("cameras").add(camera("0", {{"size", "1920x1080"}}).add(algorithms({"anpr"}))));
    push(Element("config").add(Element("cameras").add(camera("0").add(Element("stillPicture").set("size", "0x0")))));

    PXRMsg *msg = receivedMessage(Element("anpr").add(Element("decision").set("x", "100")));
    // With a 0x0 still picture no ratio is applied in either direction, so x stays 100.
    EXPECT_EQ(Model::scaleCoordinate(msg, "x", true), 100);
    EXPECT_EQ(Model::scaleCoordinate(msg, "x", false), 100);
    PXRMsgDestroy(msg);
}

TEST_F(ModelInfosTest, ZoneIsARectangleOrItsPointsInOrder)
{
    struct Case {
        Element zone;
        bool rectangle;
        QVector<QPoint> points;
    };
    // From x=10, y=20, width=30, height=40 the corners run top-left, top-right (10+30),
    // bottom-right (20+40), bottom-left. Missing attributes count as 0. A point lacking y is
    // dropped, and the other points keep their order.
    const Case cases[] = {
        {Element("zone").set("x", "10").set("y", "20").set("width", "30").set("height", "40"),
         true,
         {{10, 20}, {40, 20}, {40, 60}, {10, 60}}},
        {Element("zone").set("width", "30"), true, {{0, 0}, {30, 0}, {30, 0}, {0, 0}}},
        {Element("zone")
             .add(Element("point").set("x", "1").set("y", "2"))
             .add(Element("point").set("x", "5"))
             .add(Element("point").set("x", "3").set("y", "4")),
         false,
         {{1, 2}, {3, 4}}},
    };
    for (const Case &c : cases) {
        PXRMsg *msg = receivedMessage(c.zone);
        // Seeded with a stale point and the opposite flag, so the checks prove readZone replaces
        // the list and writes the flag.
        QVector<QPoint> points{{99, 99}};
        bool rectangle = !c.rectangle;
        EXPECT_TRUE(Model::readZone(PXRMsgChild(msg), points, &rectangle));
        EXPECT_EQ(rectangle, c.rectangle);
        EXPECT_EQ(points, c.points);
        PXRMsgDestroy(msg);
    }
}

TEST_F(ModelInfosTest, LightingsAreKeyedByKindAndIdWithTheirLedRanges)
{
    keepInfos(Element("cameras"),
              Element("lightings")
                  .add(Element("led").set("id", "1").add(Element("currentValues").set("min", "5").set("max", "90")))
                  .add(Element("projector").set("id", "2"))
                  .add(Element("LED").set("id", "3").add(Element("currentValues").set("min", "7")))
                  .add(Element("lamp").set("id", "4")));

    // Kinds match regardless of case, so "led" and "LED" alike give the LED board label. Any kind
    // other than led or projector gets the unknown label.
    EXPECT_EQ(model->lightingLabel("led=1"), "[led=1] " + Model::tr("Internal LED board"));
    EXPECT_EQ(model->lightingLabel("projector=2"), "[projector=2] " + Model::tr("External projector"));
    EXPECT_EQ(model->lightingLabel("LED=3"), "[LED=3] " + Model::tr("Internal LED board"));
    EXPECT_EQ(model->lightingLabel("lamp=4"), "[lamp=4] " + Model::tr("Unknown light source"));
    int min = -1, max = -1;
    EXPECT_TRUE(model->ledCurrentRange("1", &min, &max));
    EXPECT_EQ(min, 5);
    EXPECT_EQ(max, 90);
    min = max = -1;
    // A range lacking max reports false, yet it has already written min as 7 and left max at -1.
    // Callers must check the result before using either value.
    EXPECT_FALSE(model->ledCurrentRange("3", &min, &max));
    EXPECT_EQ(min, 7);
    EXPECT_EQ(max, -1);
    // The projector has no currentValues, so it also reports false.
    EXPECT_FALSE(model->ledCurrentRange("2", &min, &max));
}

TEST_F(ModelInfosTest, ClearingForgetsCamerasAndLightingsButKeepsSizes)
{
    keepInfos(Element("cameras").add(camera("0", {{"size", "1280x960"}})),
              Element("lightings").add(Element("led").set("id", "1")));
    // Clearing empties cameras and lightings, yet camera 0 still reads 1280x960 afterwards.
    model->clear();

    EXPECT_EQ(model->cameraCount(), 0);
    EXPECT_EQ(model->lightingLabel("led=1"), "[led=1] ");
    EXPECT_EQ(cameraSize("0"), (Size{1280, 960}));
    // Parsing again after clear yields an empty product version, so the kept infos tree is gone as
    // well.
    model->parseInfos();
    EXPECT_EQ(model->productVersion(), "");
}
