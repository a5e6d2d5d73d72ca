// A full rebuild of a board of 200 glyph files, against its two parts alone: reading the
// files and creating the buttons. Prints the times and how the rebuild compares.
#include "app/MosaikonMain.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/ScrollBox.h"
#include "platform/SpeedButton.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int GlyphCount = 200;

// Glyph strips of one to four 16 x 16 images, as a folder of real glyphs holds them.
struct GlyphFolder {
    QTemporaryDir dir;
    QStringList names;

    GlyphFolder() {
        for (int i = 0; i < GlyphCount; ++i) {
            const int images = 1 + i % 4;
            QImage img(16 * images, 16, QImage::Format_RGB888);
            img.fill(Qt::magenta);
            QPainter p(&img);
            for (int k = 0; k < images; ++k)
                p.fillRect(k * 16 + 3, 3, 10, 10,
                           QColor::fromHsv((i * 7 + k * 40) % 360, 200, 200));
            p.end();
            const QString name = QStringLiteral("glyph%1.bmp").arg(i, 3, 10, QChar(u'0'));
            img.save(dir.filePath(name), "BMP");
            names << name;
        }
    }

    QString folder() const { return dir.path() + u'/'; }
};

GlyphFolder *glyphs = nullptr;

void BM_FullRebuild(benchmark::State &state) {
    TfmMain fm;
    fm.GlyphDir = glyphs->folder();
    fm.show();
    fm.ScanFolder();
    for (auto _ : state) {
        fm.BuildBoard();
        // Paint it once, as the screen would.
        fm.sbxGlyphs->viewport()->repaint();
    }
    state.counters["buttons"] = double(fm.FileList.size());
}

void BM_ReadFilesOnly(benchmark::State &state) {
    const QString folder = glyphs->folder();
    for (auto _ : state)
        for (const QString &name : std::as_const(glyphs->names))
            benchmark::DoNotOptimize(LoadBitmap(folder + name));
}

void BM_CreateButtonsOnly(benchmark::State &state) {
    TfmMain fm;
    fm.GlyphDir = glyphs->folder(); // a folder with glyphs: the chooser stays closed
    fm.show();
    QWidget *board = fm.sbxGlyphs->contents();
    for (auto _ : state) {
        std::vector<std::unique_ptr<TSpeedButton>> made;
        made.reserve(GlyphCount);
        for (int n = 0; n < GlyphCount; ++n) {
            auto b = std::make_unique<TSpeedButton>(board);
            b->setGeometry(n % 16 * 31 + 5, n / 16 * 31 + 5, 26, 26);
            b->setAllowAllUp(true);
            b->show();
            made.push_back(std::move(b));
        }
        fm.sbxGlyphs->viewport()->repaint();
    }
}

BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateButtonsOnly)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration, to compare them at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    // The window reads and writes its settings file: keep it away from the user's.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Mosaikon"));
    GlyphFolder folder;
    glyphs = &folder;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto time = [&](const char *name) {
        const auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    const double rebuild = time("BM_FullRebuild");
    const double read = time("BM_ReadFilesOnly");
    const double create = time("BM_CreateButtonsOnly");
    if (rebuild > 0 && read > 0 && create > 0) {
        std::printf("\nrebuild of %d glyphs / reading the files only:   %.2f\n", GlyphCount,
                    rebuild / read);
        std::printf("rebuild of %d glyphs / creating the buttons only: %.2f\n", GlyphCount,
                    rebuild / create);
        std::printf("rebuild of %d glyphs / (reading + creating):       %.2f\n", GlyphCount,
                    rebuild / (read + create));
    }
    return 0;
}
