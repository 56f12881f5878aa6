#pragma once
// Fills the placeholders of an art source. "${name}" is a variable; "${fn:args}" calls one of the
// functions below, after the placeholders inside it are filled:
//   ${include:path}          the text of another source (a shared piece of the kit), filled in turn;
//   ${include:path;a=1;b=2}  ... with variables a and b set for that piece alone
//   ${calc:expr}             arithmetic: + - * / ( ), min(a,b), max(a,b), sin(deg), cos(deg)
//   ${on:colour}             the text colour for that fill: the variable "ink" or white, whichever
//                            contrasts more; fails under 4.5:1 (${on:colour,3}: under 3:1, for marks)
//   ${shade:colour,keep}     darker (pressed states), ${tint:colour,t} lighter, ${mix:a,b,t}
//   ${xml:text}              the text with & < > " escaped; ${len:text} its length in bytes
//   ${width:family,weight,size,text}  the width a line of text takes when drawn (needs a measure:
//                            the builder passes the one that lays text out as the drawing does)
// Unknown variables and functions fail: a typo in a source must stop the build, not draw nothing.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw::assets {

using Vars = std::map<std::string, std::string, std::less<>>;

/// Reads an included source by the name written in it; throws AssetError when it cannot.
using Includer = std::function<std::string(std::string_view name)>;

/// The advance width of a line of text in a face, weight and size (pixels); throws AssetError.
using Measurer = std::function<double(const std::string& family, const std::string& weight, double size,
                                      const std::string& text)>;

/// The text with every placeholder filled. Throws AssetError naming the placeholder at fault.
std::string expand(std::string_view text, const Vars& vars, const Includer& include,
                   const Measurer& measure = {});

/// The value of an arithmetic expression; throws AssetError when it is malformed.
double evaluate(std::string_view expression);

/// A number as the sources write it: at most three decimals, no trailing zeros.
std::string formatNumber(double value);

/// Text safe inside XML character data and attribute values.
std::string escapeXml(std::string_view text);

}  // namespace tw::assets
