// Starting the host: its command line, and a catalog it cannot open, told clearly (a box when
// someone watches, always stderr) with a status that scripts can test.
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog_backends.h"
#include "host/host_application.h"
#include "host/host_errors.h"
#include "host_fixture.h"
#include "host_process.h"
#include "modal_answerer.h"
#include "nubex/nubex.h"
#include "run_program.h"

namespace mundor::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

QString WriteNotACatalog(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("no-es-catalogo.db"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(8192, 'x'));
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
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(files, ::testing::ElementsAre("cat\xE1logo.db")) << run.output;
    EXPECT_EQ(mundor::test::RawCatalog(path).QueryInt("SELECT count(*) FROM Ciudad"), 0);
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
