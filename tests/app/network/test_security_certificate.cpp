// The certificate dialog: the request it sends for each choice, the files it reads and refuses,
// its summary of the sensor's certificate, and how it meets the sensor's answers.
#include "SecurityTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;
using fybsim::Element;

struct CertificateRequestCase {
    const char *name;
    bool reset;
    bool pfx;
    QString pfxPath, certPath, keyPath, authorityPath;
    const char *password;
    std::optional<Element> expected; // nothing: refused with the error
    const char *error;
};

TEST_F(SecurityTest, CertificateRequestFollowsTheOperatorsChoice)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QByteArray pfx("PKCS12\0bundle", 13);
    const QByteArray cert = "-----BEGIN CERTIFICATE-----\ncert\n";
    const QByteArray key = "-----BEGIN PRIVATE KEY-----\nkey\n";
    const QByteArray authority = "-----BEGIN CERTIFICATE-----\nca\n";
    const QString pfxPath = writeFile("gate.pfx", pfx);
    const QString certPath = writeFile("gate.crt", cert);
    const QString keyPath = writeFile("gate.key", key);
    const QString authorityPath = writeFile("ca", authority);
    const QString emptyPath = writeFile("empty", QByteArray());
    const QString largePath = writeFile("large", QByteArray(5000000, 'L'));
    const QString atLimitPath = writeFile("at-limit", QByteArray(10000000, 'A'));
    const QString overLimitPath = writeFile("over-limit", QByteArray(10000001, 'O'));
    const QString missing = files.filePath("missing");
    const auto content = [](const char *name, const QByteArray &bytes) {
        return Element(name).withContent(bytesOf(bytes));
    };
    const CertificateRequestCase cases[] = {
        {"reset ignores files and password", true, true, pfxPath, certPath, keyPath, authorityPath, "pw",
         Element("setSecurity").set("sslCertificateReset", "1"), nullptr},
        {"reset reads nothing, not even a missing file", true, false, missing, missing, missing, missing, "",
         Element("setSecurity").set("sslCertificateReset", "1"), nullptr},
        {"PFX with its password",
         false,
         true,
         pfxPath,
         {},
         {},
         {},
         "pâss",
         Element("setSecurity").add(content("sslPFX", pfx)).set("sslCertificatePassword", "pâss"),
         nullptr},
        {"PFX without password",
         false,
         true,
         pfxPath,
         {},
         {},
         {},
         "",
         Element("setSecurity").add(content("sslPFX", pfx)),
         nullptr},
        {"PFX with an empty path", false, true, {}, certPath, keyPath, {}, "", std::nullopt, "Unable to open PFX file"},
        {"files without authority",
         false,
         false,
         pfxPath,
         certPath,
         keyPath,
         {},
         "pw",
         Element("setSecurity")
             .add(content("sslCertificate", cert))
             .add(content("sslPrivateKey", key))
             .set("sslCertificatePassword", "pw"),
         nullptr},
        {"files with the authority first",
         false,
         false,
         {},
         certPath,
         keyPath,
         authorityPath,
         "",
         Element("setSecurity")
             .add(content("sslCertificateAuthority", authority))
             .add(content("sslCertificate", cert))
             .add(content("sslPrivateKey", key)),
         nullptr},
        {"missing certificate",
         false,
         false,
         {},
         missing,
         keyPath,
         {},
         "",
         std::nullopt,
         "Unable to open Certifcate file"},
        {"missing key", false, false, {}, certPath, missing, {}, "", std::nullopt, "Unable to open Private key file"},
        {"missing authority after the two others were read",
         false,
         false,
         {},
         certPath,
         keyPath,
         missing,
         "",
         std::nullopt,
         "Unable to open Certificate authority file"},
        {"a folder for the key",
         false,
         false,
         {},
         certPath,
         files.path(),
         {},
         "",
         std::nullopt,
         "Unable to open Private key file"},
        {"an empty file gives its element with no content",
         false,
         false,
         {},
         emptyPath,
         keyPath,
         {},
         "",
         Element("setSecurity").add(Element("sslCertificate")).add(content("sslPrivateKey", key)),
         nullptr},
        {"several megabytes sent whole",
         false,
         true,
         largePath,
         {},
         {},
         {},
         "",
         Element("setSecurity").add(content("sslPFX", QByteArray(5000000, 'L'))),
         nullptr},
        {"a file at the limit is sent",
         false,
         true,
         atLimitPath,
         {},
         {},
         {},
         "",
         Element("setSecurity").add(content("sslPFX", QByteArray(10000000, 'A'))),
         nullptr},
        {"a file over the limit is refused",
         false,
         true,
         overLimitPath,
         {},
         {},
         {},
         "",
         std::nullopt,
         "File is too big"},
    };
    for (const CertificateRequestCase &c : cases) {
        SCOPED_TRACE(c.name);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = run("security-certificates", [&](QDialog &dialog) {
            child<QRadioButton>(dialog, c.reset ? "radioReset" : "radioSetNew")->setChecked(true);
            child<QRadioButton>(dialog, c.pfx ? "radioPFX" : "radioFiles")->setChecked(true);
            field(dialog, "edtPFX")->setText(c.pfxPath);
            field(dialog, "edtCert")->setText(c.certPath);
            field(dialog, "edtPrivate")->setText(c.keyPath);
            field(dialog, "edtAuthority")->setText(c.authorityPath);
            field(dialog, "edtPassword")->setText(QString::fromUtf8(c.password));
            child<QPushButton>(dialog, "btnSet")->click();
            if (!c.expected) { // refused: still open with every entry
                EXPECT_EQ(field(dialog, "edtCert")->text(), c.certPath);
            }
        });
        if (c.expected) {
            EXPECT_EQ(result, int(QDialog::Accepted));
            EXPECT_EQ(kinds(), QStringList{"DialogSecurity"});
            ASSERT_NO_FATAL_FAILURE(expectSent(mark, *c.expected));
        } else {
            EXPECT_EQ(result, int(QDialog::Rejected));
            EXPECT_EQ(texts(), (QStringList{QString(), QString::fromUtf8(c.error)}));
            EXPECT_EQ(seen.back().title, QString("Error"));
            EXPECT_TRUE(securityRequestsSince(mark).empty());
        }
    }
}

struct CertificateSummaryCase {
    const char *name;
    std::optional<Element> certificate;
    QStringList texts; // name, organization, from, to
    bool redFrom;
    bool redTo;
};

TEST_F(SecurityTest, CertificateSummaryShowsTheSensorsCertificate)
{
    const auto day = [](int days) { return panelsfixture::today().addDays(days).toString("dd/MM/yyyy"); };
    const CertificateSummaryCase cases[] = {
        {"valid", certificate("certificate", -1, 1), {"gate4.example", "Brondmere", day(-1), day(1)}, false, false},
        {"ends today",
         certificate("certificate", -3, 0),
         {"gate4.example", "Brondmere", day(-3), day(0)},
         false,
         false},
        {"starts tomorrow",
         certificate("certificate", 1, 30),
         {"gate4.example", "Brondmere", day(1), day(30)},
         true,
         false},
        {"expired yesterday",
         certificate("certificate", -30, -1),
         {"gate4.example", "Brondmere", day(-30), day(-1)},
         false,
         true},
        {"no end date",
         settingstest::without(certificate("certificate", 0, 0), {"validityTo"}),
         {"gate4.example", "Brondmere", day(0), ""},
         false,
         false},
        {"not dates, names missing",
         Element("certificate").set("validityFrom", "soon").set("validityTo", "2026-13-40"),
         {"", "", "", ""},
         false,
         false},
        {"markup is shown as typed",
         Element("certificate").set("commonName", "<b>bold</b>").set("organizationName", "<i>x</i>"),
         {"<b>bold</b>", "<i>x</i>", "", ""},
         false,
         false},
        {"no certificate", std::nullopt, {"TextLabel", "TextLabel", "TextLabel", "TextLabel"}, false, false},
    };
    for (const CertificateSummaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        Element state = securitytest::security();
        std::erase_if(state.children, [](const Element &e) { return e.name == "certificate"; });
        if (c.certificate)
            state.add(*c.certificate);
        ASSERT_NO_FATAL_FAILURE(startWith(state));
        run("security-certificates", [&](QDialog &dialog) {
            const char *names[] = {"labelCertCommonName", "labelCertOrganizationName", "labelCertFrom", "labelCertTo"};
            for (int i = 0; i < 4; ++i) {
                QLabel *label = child<QLabel>(dialog, names[i]);
                EXPECT_EQ(label->text(), c.texts.at(i)) << names[i];
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << names[i];
            }
            EXPECT_EQ(child<QLabel>(dialog, "labelCertFrom")->styleSheet().contains("255, 0, 0"), c.redFrom);
            EXPECT_EQ(child<QLabel>(dialog, "labelCertTo")->styleSheet().contains("255, 0, 0"), c.redTo);
        });
    }
}

TEST_F(SecurityTest, CertificateRowsFollowTheRadioButtons)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    run("security-certificates", [&](QDialog &dialog) {
        using settingstest::shown;
        EXPECT_TRUE(shown(child<QWidget>(dialog, "groupSetNew")));
        EXPECT_TRUE(shown(child<QWidget>(dialog, "widgetPFX")));
        EXPECT_FALSE(shown(child<QWidget>(dialog, "widget3")));
        child<QRadioButton>(dialog, "radioFiles")->setChecked(true);
        EXPECT_FALSE(shown(child<QWidget>(dialog, "widgetPFX")));
        EXPECT_TRUE(shown(child<QWidget>(dialog, "widget3")));
        child<QRadioButton>(dialog, "radioReset")->setChecked(true);
        EXPECT_FALSE(shown(child<QWidget>(dialog, "groupSetNew")));
        child<QRadioButton>(dialog, "radioSetNew")->setChecked(true);
        EXPECT_TRUE(shown(child<QWidget>(dialog, "groupSetNew")));
    });
}

TEST_F(SecurityTest, SensorsAnswerDecidesWhetherTheDialogCloses)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const struct {
        const char *name;
        fybsim::Reply reply;
        int result;
        QStringList boxes; // seen after the dialog itself
        std::size_t requests;
    } cases[] = {
        {"ok", fybsim::Reply::ok(), QDialog::Accepted, {}, 1},
        {"failed twice: still open, Set pressed again",
         fybsim::Reply::failed("bad certificate"),
         QDialog::Rejected,
         {"Error : action failed", "Error : action failed"},
         2},
        {"warning counts as success",
         fybsim::Reply::warning({{"weak key", "security", ""}}),
         QDialog::Accepted,
         {"Warning : some parts of the message have failed"},
         1},
        // Last: the sensor drops the connection instead of answering.
        {"no answer", fybsim::Reply::close(), QDialog::Rejected, {"Error : no answer from equipment"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("setSecurity", c.reply);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = run("security-certificates", [&](QDialog &dialog) {
            child<QRadioButton>(dialog, "radioReset")->setChecked(true);
            child<QPushButton>(dialog, "btnSet")->click();
            if (dialog.result() != QDialog::Accepted && c.requests > 1)
                child<QPushButton>(dialog, "btnSet")->click();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(texts().mid(1), c.boxes);
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].title, QString("Security"));
        EXPECT_EQ(securityRequestsSince(mark).size(), c.requests);
    }
}

TEST_F(SecurityTest, PickedFilesAreRememberedAndTypedOnesAreNot)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString picked = writeFile("picked.crt", "cert");
    const struct {
        const char *button;
        const char *field;
        const char *key;
        QStringList filters;
    } rows[] = {
        {"btnPFX", "edtPFX", "Security/LastPFXUsed", {"PFX file (*.pfx)", "All files (*)"}},
        {"btnCert", "edtCert", "Security/LastCertFileUsed", {"All files (*)"}},
        {"btnPrivate", "edtPrivate", "Security/LastPrivateFileUsed", {"All files (*)"}},
        {"btnAuthority", "edtAuthority", "Security/LastAuthorityFileUsed", {"All files (*)"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.button);
        run("security-certificates", [&](QDialog &dialog) {
            child<QRadioButton>(dialog, "radioFiles")->setChecked(true);
            field(dialog, r.field)->setText(files.filePath("typed"));
            answers.push_back(choose(QString()));
            child<QToolButton>(dialog, r.button)->click();
            EXPECT_EQ(field(dialog, r.field)->text(), files.filePath("typed")) << "a cancelled pick changes nothing";
            EXPECT_EQ(chooserFilters, r.filters);
            EXPECT_EQ(chooserFolder, files.path()) << "the chooser starts at the field's text";
            EXPECT_EQ(seen.back().title, QString("Select file"));
            answers.push_back(choose(picked));
            child<QToolButton>(dialog, r.button)->click();
            EXPECT_EQ(field(dialog, r.field)->text(), picked);
        });
        EXPECT_EQ(QSettings().value(r.key).toString(), picked);
        run("security-certificates", [&](QDialog &dialog) {
            EXPECT_EQ(field(dialog, r.field)->text(), picked);
            field(dialog, r.field)->setText(files.filePath("typed again"));
        });
        EXPECT_EQ(QSettings().value(r.key).toString(), picked);
    }
}

TEST_F(SecurityTest, CertificateDialogPicture)
{
    Element state = securitytest::security();
    std::erase_if(state.children, [](const Element &e) { return e.name == "certificate"; });
    state.add(certificate("certificate", 2, 365));
    ASSERT_NO_FATAL_FAILURE(startWith(state));
    inFrenchThenEnglish(
        [this] { run("security-certificates", [](QDialog &dialog) { keepPicture(dialog, "security-certificate"); }); });
}

} // namespace
