// A char handed to show: a char is a byte here, so the refusal names the
// types that are text (a char32_t character, a std::string).
// Expect: a_char_is_a_byte_and_has_no_text_form_show_a_char32_t_or_a_std_string<char>
#include <Text/Show.hpp>

#include <string>

using namespace tarnik;

int main() {
#ifndef TARNIK_FIXTURE_FIXED
  std::string text = Text::Show::show('a');  // refused here
#else
  std::string text = Text::Show::show(U'a');
#endif
  return text == "'a'" ? 0 : 1;
}
