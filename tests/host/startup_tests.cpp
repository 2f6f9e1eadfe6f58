// Starting the host: its command line, and a catalog it cannot open, told clearly (a box when
// someone watches, always stderr) with a status that scripts can test.
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog_backends.h"
#include "host/host_application.h"
#include "host/host_errors.h"
#include "host_process.h"
#include "modal_answerer.h"
#include "nubex/nubex.h"

namespace mundor::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Text(const QString& text) {
    return text.toStdString();
}

QString WriteNotACatalog(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("no-es-catalogo.db"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(8192, 'x'));
    return path;
}

TEST(HostProgramTest, HelpDescribesTheOptionsAndTouchesNothing) {
    QTemporaryDir dir;
    const ProgramRun run = RunHostProgram({QStringLiteral("--help")}, HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, kExitOk) << Text(run.err);
    for (const char* option : {"--catalog", "--screenshot", "--exit-after-first-paint"}) {
        EXPECT_THAT(Text(run.out), HasSubstr(option));
    }
    EXPECT_THAT(Text(run.out), HasSubstr(Text(dir.path()) + "/data/mundor/catalog.db"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("registry.ini"))));
}

TEST(HostProgramTest, AnUnknownOptionIsRefused) {
    QTemporaryDir dir;
    const ProgramRun run =
        RunHostProgram({QStringLiteral("--no-such-option")}, HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, kExitCommandLine);
    EXPECT_THAT(Text(run.err), HasSubstr("--no-such-option"));
}

TEST(HostProgramTest, ACatalogThatCannotBeOpenedEndsTheRunWithItsReason) {
    QTemporaryDir dir;
    const QString catalog = WriteNotACatalog(dir);
    const ProgramRun run = RunHostProgram(
        {QStringLiteral("--catalog"), catalog, QStringLiteral("--exit-after-first-paint")},
        HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished) << "an unattended run waited for someone";
    EXPECT_EQ(run.exitCode, kExitCatalogUnusable);
    EXPECT_THAT(Text(run.err), HasSubstr("No se pudo abrir el catálogo " + Text(catalog)));
    EXPECT_THAT(Text(run.out), Not(HasSubstr("first-paint")));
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

TEST(PostgresHostProgramTest, AServerThatCannotBeReachedIsToldWithoutThePassword) {
    QTemporaryDir dir;
    const ProgramRun run = RunHostProgram(
        {QStringLiteral("--catalog"),
         QStringLiteral("postgresql://ana:s3creta@127.0.0.1:1/mundor?connect_timeout=3"),
         QStringLiteral("--exit-after-first-paint")},
        HostEnvironment(dir.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, kExitCatalogUnusable);
    EXPECT_THAT(Text(run.err),
                HasSubstr("No se pudo abrir el catálogo PostgreSQL ana@127.0.0.1:1/mundor"));
    EXPECT_THAT(Text(run.err), Not(HasSubstr("s3creta")));
}

}  // namespace
}  // namespace mundor::host::testing
