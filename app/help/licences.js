// The licences link of the help pages. The compiled help's pages live inside
// tensival.chm (tensival_en.chm in English), so a relative link would stay
// inside it: the folder is the one beside that file. Only the Windows program
// ships that folder; elsewhere the name is left as text.
var licences = document.getElementById('licences');
var chm = /^(?:mk:@MSITStore:|ms-its:)(.*[\\\/])[^\\\/]+\.chm::/i.exec(location.href);
if (chm) {
  licences.href = 'file:///' + chm[1].replace(/\\/g, '/') + 'licences/LISEZMOI.txt';
} else {
  licences.removeAttribute('href');
}
