// Starting the host: its command line; a catalog it cannot open, told clearly (a box when
// someone watches, always stderr) with a status that scripts can test; and the first run, when
// the user's catalog does not exist yet, so the host creates it and fills it with the world (the
// real dataset) behind a progress dialog, and cancelled leaves nothing behind. mundor-host runs
// as a separate process, the way a user or a script starts it, with a data folder and a class
// registry of the test's own, or in this process when a test answers its boxes.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog_backends.h"
#include "host/catalog_counts.h"
#include "host/host_application.h"
#include "host/host_errors.h"
#include "host_fixture.h"
#include "modal_answerer.h"
#include "nubex/import/world_file.h"
#include "nubex/nubex.h"
#include "run_program.h"

namespace mundor::host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct ProgramRun {
    bool finished = false;  // false: it had to be killed
    int exitCode = -1;
    QString out;
    QString err;
};

// Offscreen, with XDG_DATA_HOME at <folder>/data, XDG_CONFIG_HOME at <folder>/config and the
// registry at <folder>/registry.ini.
QProcessEnvironment HostEnvironment(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("MUNDOR_REGISTRY"), folder + QStringLiteral("/registry.ini"));
    return environment;
}

ProgramRun RunHostProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MUNDOR_HOST_PROGRAM), arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(150000);  // longer, and it waited for someone
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The names in a folder, whatever their encoding.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

QString WriteNotACatalog(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("no-es-catalogo.db"));
    std::ofstream(path.toStdString()) << std::string(8192, 'x');
    return path;
}

struct CommandLineCase {
    QStringList arguments;
    int status;
    std::vector<const char*> said;  // all on stdout when it succeeds, else on stderr
};

// Answered before Qt looks for a display (there is none: the X11 platform would abort), in
// Spanish, and touching nothing.
TEST(HostProgramTest, ItsCommandLineIsReadInSpanishWithoutADisplay) {
    const CommandLineCase cases[] = {
        {{"--help"},
         kExitOk,
         {"Uso: mundor-host [OPCIONES]", "Opciones:", "--catalog CATÁLOGO", "--search TEXTO",
          "--screenshot", "--exit-after-first-paint", "--version", "/data/mundor/catalog.db",
          "2 línea de órdenes incorrecta"}},
        {{"--version"}, kExitOk, {"mundor-host (Mundor) 0.9.0.10"}},
        {{"--no-such-option"},
         kExitCommandLine,
         {"mundor-host: opción desconocida: --no-such-option", "Vea mundor-host --help."}},
        {{"--catalog"}, kExitCommandLine, {"a --catalog le falta su valor"}},
        {{"-style", "fusion", "sobra"}, kExitCommandLine, {"sobra el argumento sobra"}},
        // An option's value is never taken from the next option, nor left empty.
        {{"--catalog", "--exit-after-first-paint"},
         kExitCommandLine,
         {"--catalog: le falta el valor: \"--exit-after-first-paint\" es otra opción"}},
        {{"--catalog", "", "--exit-after-first-paint"},
         kExitCommandLine,
         {"--catalog: le falta el valor: está vacío"}},
        {{"--screenshot", "-c", "x.db"},
         kExitCommandLine,
         {"--screenshot: le falta el valor: \"-c\" es otra opción"}},
        // Right, but with no screen: told before Qt's own abort.
        {{"--by-name"}, kExitNoDisplay, {"mundor-host: no hay pantalla donde mostrar"}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(Text(c.arguments.join(' ')));
        QTemporaryDir dir;
        QProcessEnvironment environment = HostEnvironment(dir.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const ProgramRun run = RunHostProgram(c.arguments, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status) << Text(run.err);
        for (const char* said : c.said) {
            EXPECT_THAT(Text(c.status == kExitOk ? run.out : run.err), HasSubstr(said));
        }
        for (const char* english : {"Usage:", "OPTIONS", "Options:", "REQUIRED"}) {
            EXPECT_THAT(Text(run.out + run.err), Not(HasSubstr(english)));
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("registry.ini"))));
        EXPECT_FALSE(QFile::exists(QStringLiteral("--exit-after-first-paint")));
    }
}

// Unattended, nobody answers a box: the run ends with the reason on stderr, and a server's
// password is never shown.
TEST(HostProgramTest, ACatalogThatCannotBeOpenedEndsTheRunWithItsReason) {
    QTemporaryDir dir;
    const QString notACatalog = WriteNotACatalog(dir);
    const struct {
        QString catalog;
        std::string reason;
    } cases[] = {
        {notACatalog, "No se pudo abrir el catálogo " + Text(notACatalog)},
        {QStringLiteral("postgresql://ana:s3creta@127.0.0.1:1/mundor?connect_timeout=3"),
         "No se pudo abrir el catálogo PostgreSQL ana@127.0.0.1:1/mundor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ProgramRun run = RunHostProgram(
            {QStringLiteral("--catalog"), c.catalog, QStringLiteral("--exit-after-first-paint")},
            HostEnvironment(dir.path()));
        ASSERT_TRUE(run.finished) << "an unattended run waited for someone";
        EXPECT_EQ(run.exitCode, kExitCatalogUnusable);
        EXPECT_THAT(Text(run.err), HasSubstr(c.reason));
        EXPECT_THAT(Text(run.err + run.out), Not(HasSubstr("s3creta")));
        EXPECT_THAT(Text(run.out), Not(HasSubstr("first-paint")));
    }
}

// A catalog's path reaches the library as the bytes the user gave, whatever their encoding.
TEST(HostProgramTest, ACatalogWhosePathIsNotUtf8IsOpenedAsItIs) {
    QTemporaryDir dir;
    const std::string folder = dir.filePath(QStringLiteral("catalogos")).toStdString();
    std::filesystem::create_directory(folder);
    // "catálogo.db" as Latin-1 writes it: the byte 0xE1 alone is not UTF-8.
    const std::string path = folder + "/cat\xE1logo.db";
    { auto catalog = nubex::OpenCatalog(path, {.create = true}); }

    const auto quoted = [](const QString& text) { return "'" + text.toStdString() + "'"; };
    const mundor::test::ProgramRun run = mundor::test::RunProgram(
        "env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=" + quoted(dir.filePath("data")) +
        " MUNDOR_REGISTRY=" + quoted(dir.filePath("registry.ini")) +
        " '" MUNDOR_HOST_PROGRAM "' --catalog '" + path +
        "' --exit-after-first-paint 2>&1 </dev/null");

    EXPECT_EQ(run.status, kExitOk) << run.output;
    EXPECT_THAT(FilesIn(folder), ElementsAre("cat\xE1logo.db")) << run.output;
    EXPECT_EQ(mundor::test::RawCatalog(path).QueryInt("SELECT count(*) FROM Ciudad"), 0);
}

TEST(FirstRunTest, FillsTheUsersNewCatalogWithTheWholeWorld) {
    QTemporaryDir dir;
    const ProgramRun run =
        RunHostProgram({QStringLiteral("--exit-after-first-paint")}, HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    EXPECT_THAT(run.out.toStdString(), HasSubstr("first-paint"));

    const QString folder = dir.filePath(QStringLiteral("data/mundor"));
    EXPECT_THAT(FilesIn(folder.toStdString()), ElementsAre("catalog.db"));
    const auto counts = CountCatalog((folder + QStringLiteral("/catalog.db")).toStdString());
    ASSERT_TRUE(counts);
    const auto world = nubex::import::ReadWorldFile(WORLD_DATASET).counts;
    EXPECT_EQ(counts->paises, world.paises);
    EXPECT_EQ(counts->estados, world.estados);
    EXPECT_EQ(counts->ciudades, world.ciudades);
}

TEST(HostStartupTest, ACatalogThatCannotBeOpenedIsToldInABoxAndOnStderr) {
    QTemporaryDir dir;
    HostOptions options;
    options.catalogPath = WriteNotACatalog(dir).toStdString();
    ModalAnswerer answerer;
    answerer.ThenPress(QStringLiteral("Aceptar"));

    ::testing::internal::CaptureStderr();
    const int status = RunHost(options);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, kExitCatalogUnusable);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    const SeenBox& box = answerer.boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_THAT(Text(box.text), HasSubstr("No se pudo abrir el catálogo " + options.catalogPath));
    EXPECT_THAT(err, HasSubstr("No se pudo abrir el catálogo " + options.catalogPath));
}

TEST(FirstRunTest, ACancelledFirstRunEndsTheHostWithItsOwnStatus) {
    QTemporaryDir dir;
    HostOptions options;
    options.catalogPath = dir.filePath(QStringLiteral("nuevo.db")).toStdString();
    ModalAnswerer answerer;
    answerer.ThenPress(QStringLiteral("Cancelar")).ThenPress(QStringLiteral("Aceptar"));

    ::testing::internal::CaptureStderr();
    const int status = RunHost(options);
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Cancelled, the fill leaves no catalog behind.
    EXPECT_EQ(status, kExitCatalogNotCreated);
    EXPECT_THAT(err, HasSubstr("no se creó el catálogo"));
    EXPECT_EQ(answerer.answered(), 2);
    EXPECT_THAT(FilesIn(dir.path().toStdString()), IsEmpty());
}

// mundor-host over a catalog on a PostgreSQL server, as a team shares it.
TEST(PostgresHostProgramTest, RunsOverACatalogOnAServer) {
    const mundor::test::ScratchCatalog server(mundor::test::Backend::Postgres);
    // The team's catalog is made beforehand (nubex-import does it); the host never makes one.
    nubex::OpenCatalog(server.location(), {.create = true});
    QTemporaryDir dir;
    const ProgramRun run =
        RunHostProgram({QStringLiteral("--catalog"), QString::fromStdString(server.location()),
                        QStringLiteral("--exit-after-first-paint")},
                       HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, kExitOk) << Text(run.err);
    EXPECT_THAT(Text(run.out), HasSubstr("first-paint"));
}

}  // namespace
}  // namespace mundor::host::testing
