// Starting the host: its command line; a catalog it cannot open, told clearly (a box when
// someone watches, always stderr) with a status that scripts can test; and the first run, when
// the user's catalog does not exist yet, so the host creates it and fills it with the world (the
// real dataset) behind a progress dialog, and cancelled leaves nothing behind. mundor-host runs
// as a separate process, the way a user or a script starts it, with a data folder and a class
// registry of the test's own, or in this process when a test answers its boxes.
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
#include "temp_folder.h"

namespace mundor::host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A word the shell takes whole, whatever bytes it holds.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

struct HostRun {
    int status = -1;  // 124: it had to be stopped, waiting for someone
    std::string out;
    std::string err;
};

// mundor-host started through the shell as a user or a script starts it, with no one at the
// keyboard, offscreen unless `environment` says otherwise, with XDG_DATA_HOME at <folder>/data,
// XDG_CONFIG_HOME at <folder>/config and the registry at <folder>/registry.ini.
HostRun StartHost(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                  const std::string& environment = "QT_QPA_PLATFORM=offscreen") {
    std::string command = "timeout 150 env " + environment +
                          " XDG_DATA_HOME=" + ShellWord(folder / "data") +
                          " XDG_CONFIG_HOME=" + ShellWord(folder / "config") +
                          " MUNDOR_REGISTRY=" + ShellWord(folder / "registry.ini") + " " +
                          ShellWord(MUNDOR_HOST_PROGRAM);
    for (const std::string& argument : arguments) command += " " + ShellWord(argument);
    const std::filesystem::path err = folder / "stderr.txt";
    const auto run = mundor::test::RunProgram(command + " 2>" + ShellWord(err) + " </dev/null");
    return {run.status, run.output, mundor::test::ReadFile(err)};
}

// The names in a folder, whatever their encoding.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string WriteNotACatalog(const mundor::test::TempFolder& dir) {
    const std::string path = dir / "no-es-catalogo.db";
    std::ofstream(path) << std::string(8192, 'x');
    return path;
}

struct CommandLineCase {
    std::vector<std::string> arguments;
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
        SCOPED_TRACE(c.said.front());
        const mundor::test::TempFolder dir;
        const HostRun run =
            StartHost(dir.path(), c.arguments, "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb");
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const char* said : c.said) {
            EXPECT_THAT(c.status == kExitOk ? run.out : run.err, HasSubstr(said));
        }
        for (const char* english : {"Usage:", "OPTIONS", "Options:", "REQUIRED"}) {
            EXPECT_THAT(run.out + run.err, Not(HasSubstr(english)));
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "data"));
        EXPECT_FALSE(std::filesystem::exists(dir / "registry.ini"));
        EXPECT_FALSE(std::filesystem::exists("--exit-after-first-paint"));
    }
}

// Unattended, nobody answers a box: the run ends with the reason on stderr, and a server's
// password is never shown.
TEST(HostProgramTest, ACatalogThatCannotBeOpenedEndsTheRunWithItsReason) {
    const mundor::test::TempFolder dir;
    const std::string notACatalog = WriteNotACatalog(dir);
    const struct {
        std::string catalog;
        std::string reason;
    } cases[] = {
        {notACatalog, "No se pudo abrir el catálogo " + notACatalog},
        {"postgresql://ana:s3creta@127.0.0.1:1/mundor?connect_timeout=3",
         "No se pudo abrir el catálogo PostgreSQL ana@127.0.0.1:1/mundor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const HostRun run =
            StartHost(dir.path(), {"--catalog", c.catalog, "--exit-after-first-paint"});
        EXPECT_EQ(run.status, kExitCatalogUnusable) << "124: an unattended run waited for someone";
        EXPECT_THAT(run.err, HasSubstr(c.reason));
        EXPECT_THAT(run.err + run.out, Not(HasSubstr("s3creta")));
        EXPECT_THAT(run.out, Not(HasSubstr("first-paint")));
    }
}

// A catalog's path reaches the library as the bytes the user gave, whatever their encoding.
TEST(HostProgramTest, ACatalogWhosePathIsNotUtf8IsOpenedAsItIs) {
    const mundor::test::TempFolder dir;
    const std::filesystem::path folder = dir / "catalogos";
    std::filesystem::create_directory(folder);
    // "catálogo.db" as Latin-1 writes it: the byte 0xE1 alone is not UTF-8.
    const std::string path = folder / "cat\xE1logo.db";
    { auto catalog = nubex::OpenCatalog(path, {.create = true}); }

    const HostRun run = StartHost(dir.path(), {"--catalog", path, "--exit-after-first-paint"});

    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_THAT(FilesIn(folder), ElementsAre("cat\xE1logo.db")) << run.err;
    EXPECT_EQ(mundor::test::RawCatalog(path).QueryInt("SELECT count(*) FROM Ciudad"), 0);
}

TEST(FirstRunTest, FillsTheUsersNewCatalogWithTheWholeWorld) {
    const mundor::test::TempFolder dir;
    const HostRun run = StartHost(dir.path(), {"--exit-after-first-paint"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_THAT(run.out, HasSubstr("first-paint"));

    const std::filesystem::path folder = dir / "data/mundor";
    EXPECT_THAT(FilesIn(folder), ElementsAre("catalog.db"));
    const auto counts = CountCatalog(folder / "catalog.db");
    ASSERT_TRUE(counts);
    const auto world = nubex::import::ReadWorldFile(WORLD_DATASET).counts;
    EXPECT_EQ(counts->paises, world.paises);
    EXPECT_EQ(counts->estados, world.estados);
    EXPECT_EQ(counts->ciudades, world.ciudades);
}

// Its status and stderr are the unattended run's (HostProgramTest above): the same report.
TEST(HostStartupTest, ACatalogThatCannotBeOpenedIsToldInABoxWhenSomeoneWatches) {
    const mundor::test::TempFolder dir;
    HostOptions options;
    options.catalogPath = WriteNotACatalog(dir);
    ModalAnswerer answerer;
    answerer.ThenPress(QStringLiteral("Aceptar"));

    RunHost(options);

    ASSERT_EQ(answerer.boxes().size(), 1u);
    const SeenBox& box = answerer.boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_THAT(Text(box.text), HasSubstr("No se pudo abrir el catálogo " + options.catalogPath));
}

TEST(FirstRunTest, ACancelledFirstRunEndsTheHostWithItsOwnStatus) {
    const mundor::test::TempFolder dir;
    HostOptions options;
    options.catalogPath = (dir / "nuevo.db").string();
    ModalAnswerer answerer;
    answerer.ThenPress(QStringLiteral("Cancelar")).ThenPress(QStringLiteral("Aceptar"));

    ::testing::internal::CaptureStderr();
    const int status = RunHost(options);
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Cancelled, the fill leaves no catalog behind.
    EXPECT_EQ(status, kExitCatalogNotCreated);
    EXPECT_THAT(err, HasSubstr("no se creó el catálogo"));
    EXPECT_EQ(answerer.answered(), 2);
    EXPECT_THAT(FilesIn(dir.path()), IsEmpty());
}

// mundor-host over a catalog on a PostgreSQL server, as a team shares it.
TEST(PostgresHostProgramTest, RunsOverACatalogOnAServer) {
    const mundor::test::ScratchCatalog server(mundor::test::Backend::Postgres);
    // The team's catalog is made beforehand (nubex-import does it); the host never makes one.
    nubex::OpenCatalog(server.location(), {.create = true});
    const mundor::test::TempFolder dir;
    const HostRun run =
        StartHost(dir.path(), {"--catalog", server.location(), "--exit-after-first-paint"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_THAT(run.out, HasSubstr("first-paint"));
}

}  // namespace
}  // namespace mundor::host::testing
