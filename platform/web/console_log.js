// Where the program's standard output and error go on the page, in place of the minimal
// runtime's own: its log, which it echoes to standard error, shows as console warnings (the
// runtime would make each line an error).
/** @suppress {duplicate} */
function out(text) {
  console.log(text);
}
/** @suppress {duplicate} */
function err(text) {
  console.warn(text);
}
