#include "core/app/option_checks.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "loaders/color_files/builtin_maps.h"
#include "loaders/points/point_columns.h"
#include "loaders/text/nodata_values.h"
#include "loaders/text/shown_text.h"
#include "shaders/programs/suppress_palette.h"

namespace {

// Accepts the texts accepts takes; of any other, says what it expected and what it read.
CLI::Validator text_check(std::function<bool(const std::string&)> accepts,
                          const std::string& expected) {
  return CLI::Validator(
      [accepts = std::move(accepts), expected](std::string& text) -> std::string {
        if (accepts(text)) return {};
        return "expected " + expected + ", read \"" + text + "\"";
      },
      "");
}

}  // namespace

bool parse_whole_int(std::string_view text, int* value) { return parse_whole_number(text, value); }

bool parse_dimensions(const std::string& text, std::vector<int>* sides) {
  sides->clear();
  std::string_view rest(text);
  while (true) {
    const std::size_t cut = rest.find_first_of("xX");
    int side = 0;
    if (!parse_whole_int(rest.substr(0, cut), &side) || side <= 0) return false;
    sides->push_back(side);
    if (cut == std::string_view::npos) return true;
    rest.remove_prefix(cut + 1);
  }
}

CLI::Validator picture_size_check() {
  return text_check(
      [](const std::string& text) {
        std::vector<int> sides;
        return parse_dimensions(text, &sides) && sides.size() == 2 &&
               sides[0] <= max_picture_side && sides[1] <= max_picture_side;
      },
      "WIDTHxHEIGHT with sides from 1 to " + std::to_string(max_picture_side));
}

CLI::Validator grid_size_check() {
  return text_check(
      [](const std::string& text) {
        std::vector<int> sides;
        return parse_dimensions(text, &sides) && sides.size() >= 2 && sides.size() <= 3;
      },
      "NXxNY or NXxNYxNZ with positive sides");
}

CLI::Validator nodata_check() {
  return text_check(
      [](const std::string& text) {
        std::vector<float> values;
        return parse_nodata_values(text, &values);
      },
      "none or numbers separated by commas");
}

CLI::Validator point_columns_check() {
  return text_check(
      [](const std::string& text) {
        std::vector<std::string> words;
        return split_point_columns(text, &words);
      },
      "X,Y or X,Y,Z (column names or numbers)");
}

CLI::Validator whole_number_check() {
  return text_check(
      [](const std::string& text) {
        int value = 0;
        return parse_whole_int(text, &value) && value >= 1;
      },
      "a whole number from 1 up");
}

CLI::Validator unit_number_check() {
  return text_check(
      [](const std::string& text) {
        float value = 0.0f;
        return parse_whole_number(text, &value) && value >= 0.0f && value <= 1.0f;
      },
      "a number from 0 to 1");
}

CLI::Validator realization_check() {
  return text_check(
      [](const std::string& text) {
        int value = 0;
        return text == "all" || (parse_whole_int(text, &value) && value >= 1);
      },
      "a whole number from 1 up");
}

bool parse_finite(const std::string& text, double* value) {
  return parse_whole_number(text, value) && std::isfinite(*value);
}

CLI::Validator finite_number_check() {
  return text_check(
      [](const std::string& text) {
        double value = 0.0;
        return parse_finite(text, &value);
      },
      "a finite number");
}

bool names_existing_file(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error && error != std::errc::no_such_file_or_directory) return true;
  return std::filesystem::exists(status);
}

void name_colormap_and_canvas(bool colormap_named, bool canvas_named, viewer_options* o) {
  o->colormap_named = colormap_named;
  o->canvas_named = canvas_named;
  if (colormap_named && !names_existing_file(o->colormap_path))
    o->colormap_builtin = builtin_map_number(o->colormap_path);
}

std::string named_file_problem(const viewer_options& o) {
  if (o.colormap_named && o.colormap_builtin < 0 && !names_existing_file(o.colormap_path))
    return "--colormap: \"" + shown_text(o.colormap_path) +
           "\" is neither a file nor a built-in map (" + builtin_map_list() + ")";
  if (o.canvas_named && !names_existing_file(o.canvas_path))
    return "--canvas: \"" + shown_text(o.canvas_path) + "\" is not a file";
  return {};
}

CLI::Validator level_count_check() {
  return text_check(
      [](const std::string& text) {
        int value = 0;
        return parse_whole_int(text, &value) && value >= min_suppress_levels &&
               value <= max_suppress_levels;
      },
      "a whole number from " + std::to_string(min_suppress_levels) + " to " +
          std::to_string(max_suppress_levels));
}

bool parse_section_start(const std::string& text, section_start* start) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  const std::string key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  start->text = text;
  start->plane = key == "y" || key == "row" ? slice_plane::xz : slice_plane::yz;
  start->by_number = key == "row" || key == "column";
  if (start->by_number) return parse_whole_int(value, &start->number) && start->number >= 1;
  return (key == "x" || key == "y") && parse_finite(value, &start->coordinate);
}

CLI::Validator section_check() {
  return text_check(
      [](const std::string& text) {
        section_start start;
        return parse_section_start(text, &start);
      },
      "x=X, y=Y (coordinates), column=I or row=J (from 1)");
}

bool parse_positive(const std::string& text, double* value) {
  return parse_finite(text, value) && *value > 0.0;
}

CLI::Validator positive_number_check() {
  return text_check(
      [](const std::string& text) {
        double value = 0.0;
        return parse_positive(text, &value);
      },
      "a positive number");
}
