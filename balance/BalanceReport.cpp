/*
 * Plays the shipped entries with three modelled players and renders the outcome as a text table,
 * an SVG plot and JSON stars. Run fills the rows, spread over threads, and the rendering methods
 * only read them. The player order set in Run ties them together: it fixes the order of each row's
 * results, the table's columns and the result that Typical picks. Rows point into the
 * BalanceContent given to Run, so it must outlive the report.
 */
#include "balance/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

std::vector<BalanceReport::Row> RowsOf(const std::vector<BalanceEntry>& entries) {
  std::vector<BalanceReport::Row> rows;
  for (const BalanceEntry& e : entries) rows.push_back({&e, {}});
  return rows;
}

// Each value is cast to double, so a format may use only floating conversions such as %.0f, even
// for whole numbers. Output past 159 characters is cut, so names and titles are joined on outside.
template <class... Values>
std::string Format(const char* format, Values... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, static_cast<double>(values)...);
  return text;
}

void AppendRows(std::string& out, const char* heading, const std::vector<BalanceReport::Row>& rows) {
  out += std::string("\n") + heading + "\n";
  out += "| entry | skilled | typical | beginner | margin | par | stars |\n|---|---|---|---|---|---|---|\n";
  for (const BalanceReport::Row& row : rows) {
    const EntryResult& t = BalanceReport::Typical(row);
    out += "| " + row.entry->name;
    for (const EntryResult& r : row.results) out += Format(" | %.0f %%", 100.0 * r.winRate);
    out += Format(" | %+.1f | %.0f", t.meanMargin, t.par) + " | " + std::string(static_cast<size_t>(DifficultyStars(t.winRate)), '*') + " |\n";
  }
}

}  // namespace

// Each bound belongs to the easier side: 0.8 gives one star, 0.79 two.
int DifficultyStars(double typicalWinRate) {
  if (typicalWinRate >= 0.8) return 1;
  if (typicalWinRate >= 0.6) return 2;
  if (typicalWinRate >= 0.4) return 3;
  if (typicalWinRate >= 0.2) return 4;
  return 5;
}

BalanceReport BalanceReport::Run(const BalanceContent& content, int innings, std::uint64_t seed, int jobs) {
  BalanceReport report;
  report.players = {PlayerProfile::Skilled(), PlayerProfile::Typical(), PlayerProfile::Beginner()};
  report.career = RowsOf(content.career);
  report.challenges = RowsOf(content.challenges);
  report.worldCup = RowsOf(content.worldCup);
  std::vector<Row*> all;
  // These pointers hold because no row is added to the three vectors from here on.
  for (std::vector<Row>* rows : {&report.career, &report.challenges, &report.worldCup}) {
    for (Row& row : *rows) all.push_back(&row);
  }
  std::vector<PlayerModel> models;
  for (const PlayerProfile& p : report.players) models.emplace_back(p, content.run.arrowSpeed);
  const BalanceSimulator simulator(content.run);
  // Each thread takes every jobs-th row: the rows are independent and each is seeded by itself.
  const auto work = [&](size_t first, size_t step) {
    // With 4 threads, thread 1 plays rows 1, 5, 9 and so on, so no two threads write to the same
    // row.
    for (size_t i = first; i < all.size(); i += step) {
      for (const PlayerModel& model : models) {
        // The seed depends on the row, not the thread, so the number of jobs does not change it.
        // The players share a row's seeds, and pushing in model order keeps results aligned with
        // players.
        all[i]->results.push_back(simulator.Play(*all[i]->entry, model, innings, seed + i));
      }
    }
  };
  // Zero or negative jobs still give one thread.
  const size_t threads = static_cast<size_t>(std::max(1, jobs));
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(work, t, threads);
  // The threads use locals of this function by reference, so they must finish before it returns.
  for (std::thread& t : pool) t.join();
  return report;
}

std::string BalanceReport::Table() const {
  std::string out = "Win rate of each player (skilled, typical, beginner); margin (runs over the score to win, "
                    "a challenge: over its count) and par (median played-out score, a challenge: its counter) "
                    "of the typical player.\n";
  AppendRows(out, "Career", career);
  AppendRows(out, "Challenges", challenges);
  AppendRows(out, "World cup", worldCup);
  return out;
}

std::string BalanceReport::CareerPlotSvg(const std::string& title) const {
  constexpr double kW = 720, kH = 420, kLeft = 60, kRight = 20, kTop = 40, kBottom = 60;
  const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  const size_t n = career.size();
  // Spreads the sub-levels over the 640 units of plot width; a single one sits at the left edge,
  // which avoids dividing by zero.
  const auto x = [&](size_t i) { return kLeft + (n > 1 ? plotW * static_cast<double>(i) / static_cast<double>(n - 1) : 0.0); };
  // SVG's y grows downward, hence 1.0 - rate: 100 % lands at 40, 40 % at 40 + 320 * 0.6 = 232 and
  // 0 % at 360.
  const auto y = [&](double rate) { return kTop + plotH * (1.0 - rate); };
  std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\">\n", kW, kH);
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += Format("<text x=\"%.0f\" y=\"24\" font-family=\"sans-serif\" font-size=\"16\">", kLeft) + title + "</text>\n";
  // The typical player's band: at least 90 % at the start, 25 to 40 % at the end.
  svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"%.1f\" fill=\"#cfe8cf\"/>\n", kLeft - 6, y(1.0), y(0.9) - y(1.0));
  // n is unsigned, so n - 1 would wrap for an empty career; index 0 is used then.
  svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"%.1f\" fill=\"#cfe8cf\"/>\n", x(n ? n - 1 : 0) - 6, y(0.4), y(0.25) - y(0.4));
  for (int pct = 0; pct <= 100; pct += 20) {
    const double yy = y(pct / 100.0);
    svg += Format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", kLeft, yy, kW - kRight, yy);
    svg += Format("<text x=\"%.0f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"12\" text-anchor=\"end\">", kLeft - 8, yy + 4) +
           std::to_string(pct) + " %</text>\n";
  }
  for (size_t i = 0; i < n; ++i) {
    svg += Format("<text x=\"%.1f\" y=\"%.0f\" font-family=\"sans-serif\" font-size=\"11\" text-anchor=\"middle\">", x(i), kH - kBottom + 18) +
           career[i].entry->name + "</text>\n";
  }
  svg += Format("<text x=\"%.0f\" y=\"%.0f\" font-family=\"sans-serif\" font-size=\"13\" text-anchor=\"middle\">career sub-level</text>\n",
                kLeft + plotW / 2, kH - 16);
  const char* colours[] = {"#1f77b4", "#d62728", "#2ca02c"};
  for (size_t p = 0; p < players.size(); ++p) {
    std::string points;
    for (size_t i = 0; i < n; ++i) points += Format("%.1f,%.1f ", x(i), y(career[i].results[p].winRate));
    svg += std::string("<polyline fill=\"none\" stroke-width=\"2\" stroke=\"") + colours[p % 3] + "\" points=\"" + points + "\"/>\n";
    // The legend sits inside the plot, 18 units a line: three players land at 310, 328 and 346,
    // above the axis at 360.
    svg += Format("<text x=\"%.0f\" y=\"%.0f\" font-family=\"sans-serif\" font-size=\"13\" fill=\"", kLeft + 16, kTop + plotH - 50 + 18.0 * p) +
           colours[p % 3] + "\">" + players[p].name + Format(" (%.0f ms)</text>\n", players[p].timingSigma * 1000);
  }
  return svg + "</svg>\n";
}

std::string BalanceReport::DifficultyJson() const {
  nlohmann::ordered_json doc;
  doc["note"] = "Difficulty stars (1 easy to 5 hard) from the typical player's win rate in the balance simulator; "
                "written by balance_sim --difficulty.";
  // ordered_json keeps insertion order, so the keys follow the ladder instead of being sorted as
  // text. World cup matches are not written.
  for (const Row& row : career) doc["career"][row.entry->name] = DifficultyStars(Typical(row).winRate);
  for (const Row& row : challenges) doc["challenges"][std::to_string(row.entry->level)] = DifficultyStars(Typical(row).winRate);
  return doc.dump(2) + "\n";
}
