# The practice tests of the suite. Adding a test is a folder of sources under
# data/source and one entry here; its programs, data files, profiles and menu
# entries are all made from the two.
#
#   TITLE       what the screens call it
#   SOURCES     its folder under data/source
#   PARTS       per part: the part id (it names the source and directions
#               files), the test program (it names the block files), the
#               answer file
#   SCORE_MENU  its score-analysis menu
#   REPORTS     its verbal and its math report
pacemark_catalogue_test(
  TITLE "Test One"
  SOURCES test-one
  PARTS 5A QVT5A T5A 5B QVT5B T5B
  SCORE_MENU SKORE5
  REPORTS SKORE51 SKORE52)
pacemark_catalogue_test(
  TITLE "Test Two"
  SOURCES test-two
  PARTS 6A QVT6A T6A 6B QVT6B T6B
  SCORE_MENU SKORE6
  REPORTS SKORE61 SKORE62)
pacemark_catalogue_test(
  TITLE "Test Three"
  SOURCES test-three
  PARTS 7A QVT7A T7A 7B QVT7B T7B
  SCORE_MENU SKORE7
  REPORTS SKORE71 SKORE72)
pacemark_catalogue_test(
  TITLE "Test Four"
  SOURCES test-four
  PARTS 8A QVT8A T8A 8B QVT8B T8B
  SCORE_MENU SKORE8
  REPORTS SKORE81 SKORE82)
