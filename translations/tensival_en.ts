<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>FileFormulaStore</name>
    <message>
        <source>%1 (octet %2)</source>
        <extracomment>%1 is what is wrong in the file, %2 where.</extracomment>
        <translation>%1 (byte %2)</translation>
    </message>
    <message>
        <source>pas un objet JSON</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>une autre copie du programme enregistre en même temps</source>
        <translation>another copy of the program is saving at the same time</translation>
    </message>
    <message>
        <source>le verrou ne peut pas être créé (permission refusée)</source>
        <translation>the lock cannot be created (permission denied)</translation>
    </message>
    <message>
        <source>le verrou ne peut pas être créé</source>
        <translation>the lock cannot be created</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>fichier de plus de %1 Mio</source>
        <extracomment>%1 is the largest size read, in mebibytes.</extracomment>
        <translation>a file of more than %1 MiB</translation>
    </message>
    <message>
        <source>le lien mène à un fichier absent</source>
        <translation>the link leads to a missing file</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas protégé contre l&apos;écriture : seul l&apos;administrateur (root) doit pouvoir le modifier</source>
        <extracomment>%1 is a file or folder.</extracomment>
        <translation>%1 is not protected against writing: only the administrator (root) should be able to change it</translation>
    </message>
</context>
<context>
    <name>Formula</name>
    <message>
        <source> Caractère x interdit: Utilisez * pour multiplier</source>
        <translation>The character x is not allowed: use * to multiply</translation>
    </message>
    <message>
        <source> Caractère : interdit: Utilisez / pour diviser</source>
        <translation>The character : is not allowed: use / to divide</translation>
    </message>
    <message>
        <source> Caractère , interdit: Utilisez . comme séparateur décimal</source>
        <translation>The character , is not allowed: use . as the decimal separator</translation>
    </message>
    <message>
        <source>La formule s&apos;arrête à la pachymétrie : écrivez une opération (+ - * /) avant elle.</source>
        <translation>The formula stops at the pachymetry: write an operation (+ - * /) before it.</translation>
    </message>
    <message>
        <source>La formule s&apos;arrête à la tonomètrie : écrivez une opération (+ - * /) avant elle.</source>
        <translation>The formula stops at the tonometry: write an operation (+ - * /) before it.</translation>
    </message>
    <message>
        <source>La formule s&apos;arrête au caractère « tabulation » : écrivez les opérations avec + - * / et le point décimal.</source>
        <translation>The formula stops at a tab: write the operations with + - * / and the decimal point.</translation>
    </message>
    <message>
        <source>La formule s&apos;arrête au caractère « %1 » : écrivez les opérations avec + - * / et le point décimal.</source>
        <extracomment>%1 is the character where reading stopped.</extracomment>
        <translation>The formula stops at the character “%1”: write the operations with + - * / and the decimal point.</translation>
    </message>
    <message>
        <source>Toc réelle=%1pachymétrie%2tonomètrie%3</source>
        <extracomment>The formula under the results: %1, %2 and %3 are the user&apos;s pieces, around the names of the two measurements; no spaces may be added.</extracomment>
        <translation>Corrected IOP=%1pachymetry%2tonometry%3</translation>
    </message>
    <message>
        <source>Il manque une opération (+ - * /) entre « %1 » et la pachymétrie : ils se liraient comme un seul nombre.</source>
        <extracomment>%1 is the number written just before the measurement.</extracomment>
        <translation>An operation (+ - * /) is missing between “%1” and the pachymetry: they would be read as one number.</translation>
    </message>
    <message>
        <source>Il manque une opération (+ - * /) entre « %1 » et la tonomètrie : ils se liraient comme un seul nombre.</source>
        <extracomment>%1 is the number written just before the measurement.</extracomment>
        <translation>An operation (+ - * /) is missing between “%1” and the tonometry: they would be read as one number.</translation>
    </message>
    <message>
        <source>Il manque une opération (+ - * /) entre la pachymétrie et la tonomètrie : elles se liraient comme un seul nombre.</source>
        <translation>An operation (+ - * /) is missing between the pachymetry and the tonometry: they would be read as one number.</translation>
    </message>
    <message>
        <source>Il manque une opération (+ - * /) entre la pachymétrie et « %1 » : ils se liraient comme un seul nombre.</source>
        <extracomment>%1 is the number written just after the measurement.</extracomment>
        <translation>An operation (+ - * /) is missing between the pachymetry and “%1”: they would be read as one number.</translation>
    </message>
    <message>
        <source>Il manque une opération (+ - * /) entre la tonomètrie et « %1 » : ils se liraient comme un seul nombre.</source>
        <extracomment>%1 is the number written just after the measurement.</extracomment>
        <translation>An operation (+ - * /) is missing between the tonometry and “%1”: they would be read as one number.</translation>
    </message>
    <message>
        <source>Le nombre « %1 » a deux points décimaux : n&apos;en gardez qu&apos;un.</source>
        <extracomment>%1 is a number of the formula as written.</extracomment>
        <translation>The number “%1” has two decimal points: keep only one.</translation>
    </message>
    <message>
        <source>La formule ne donne pas de nombre : vérifiez qu&apos;aucune opération n&apos;est incomplète.</source>
        <translation>The formula gives no number: check that no operation is left incomplete.</translation>
    </message>
    <message>
        <source>Le nombre « %1 » a plus de %2 chiffres : le calcul ne le lirait pas tel qu&apos;il est écrit.</source>
        <extracomment>%1 is a number of the formula as written, %2 the most digits it may have.</extracomment>
        <translation>The number “%1” has more than %2 digits: the calculation would not read it as written.</translation>
    </message>
    <message>
        <source>Une parenthèse ouverte n&apos;est jamais fermée : fermez-la par « ) » ou retirez-la.</source>
        <translation>An opening parenthesis is never closed: close it with “)” or remove it.</translation>
    </message>
    <message>
        <source>Une parenthèse n&apos;est pas fermée avant la pachymétrie : fermez-la par « ) » ou retirez-la.</source>
        <translation>A parenthesis is not closed before the pachymetry: close it with “)” or remove it.</translation>
    </message>
    <message>
        <source>Une parenthèse n&apos;est pas fermée avant la tonomètrie : fermez-la par « ) » ou retirez-la.</source>
        <translation>A parenthesis is not closed before the tonometry: close it with “)” or remove it.</translation>
    </message>
    <message>
        <source>Une parenthèse est fermée par une tabulation : fermez-la par « ) ».</source>
        <translation>A parenthesis is closed by a tab: close it with “)”.</translation>
    </message>
    <message>
        <source>Une parenthèse est fermée par « %1 » : fermez-la par « ) ».</source>
        <extracomment>%1 is the character that ends the group.</extracomment>
        <translation>A parenthesis is closed by “%1”: close it with “)”.</translation>
    </message>
    <message>
        <source>Pour %1 µm et %2 mm Hg, la formule ne donne pas de nombre : %3.</source>
        <extracomment>%1 is a pachymetry, %2 a tonometry, %3 the fault, which goes on the sentence.</extracomment>
        <translation>For %1 µm and %2 mm Hg the formula gives no number: %3.</translation>
    </message>
    <message>
        <source>Une espace coupe le nombre « %1 », qui se lirait %2 : retirez-la, ou écrivez une opération (+ - * /) entre les deux nombres.</source>
        <extracomment>%1 is a number of the formula as written, with a space inside; %2 the single number it would be read as.</extracomment>
        <translation>A space splits the number “%1”, which would be read as %2: remove it, or write an operation (+ - * /) between the two numbers.</translation>
    </message>
    <message>
        <source>octet invalide</source>
        <translation>invalid byte</translation>
    </message>
    <message>
        <source>saut de ligne</source>
        <translation>line feed</translation>
    </message>
    <message>
        <source>retour chariot</source>
        <translation>carriage return</translation>
    </message>
    <message>
        <source>espace insécable</source>
        <translation>no-break space</translation>
    </message>
    <message>
        <source>espace fine insécable</source>
        <translation>narrow no-break space</translation>
    </message>
    <message>
        <source>Pour %1 µm et %2 mm Hg : %3 mm Hg</source>
        <extracomment>%1 is a pachymetry, %2 a tonometry, %3 the corrected pressure.</extracomment>
        <translation>For %1 µm and %2 mm Hg: %3 mm Hg</translation>
    </message>
</context>
<context>
    <name>FormulaFault</name>
    <message>
        <source>Division par zéro en virgule flottante</source>
        <translation>Floating-point division by zero</translation>
    </message>
    <message>
        <source>Opération en virgule flottante incorrecte</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Débordement en virgule flottante</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>Formule trop imbriquée</source>
        <translation>Formula nested too deeply</translation>
    </message>
</context>
<context>
    <name>Plausibility</name>
    <message>
        <source>Pachymétrie inhabituelle (hors de %1 à %2 µm) : vérifiez la mesure ; la correction y est peu fiable.</source>
        <translation>Unusual pachymetry (outside %1 to %2 µm): check the measurement; the correction is unreliable there.</translation>
    </message>
    <message>
        <source>Tonométrie inhabituelle (hors de %1 à %2 mm Hg) : vérifiez la mesure.</source>
        <translation>Unusual tonometry (outside %1 to %2 mm Hg): check the measurement.</translation>
    </message>
    <message>
        <source>Mesure manquante : le résultat ne peut pas être calculé.</source>
        <translation>Missing measurement: the result cannot be computed.</translation>
    </message>
    <message>
        <source>Résultat impossible : vérifiez les mesures et la formule.</source>
        <translation>Impossible result: check the measurements and the formula.</translation>
    </message>
    <message>
        <source>Tension calculée improbable (plus de %1 mm Hg) : vérifiez la formule.</source>
        <translation>Improbable corrected pressure (over %1 mm Hg): check the formula.</translation>
    </message>
    <message>
        <source>Correction inhabituelle (plus de %1 mm Hg d&apos;écart avec la tonométrie) : vérifiez la formule et les mesures.</source>
        <translation>Unusual correction (more than %1 mm Hg from the tonometry): check the formula and the measurements.</translation>
    </message>
</context>
<context>
    <name>RegistryFormulaStore</name>
    <message>
        <source>%1 ; de plus, ces valeurs n&apos;ont pas pu être remises comme avant et tiennent peut-être la nouvelle formule : %2</source>
        <extracomment>%1 is the system&apos;s reason, %2 the values, such as &quot;Calc0, Calc1&quot;.</extracomment>
        <translation>%1; moreover, these values could not be put back as they were and may hold the new formula: %2</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Pachymétrie Odt: %1</source>
        <extracomment>The six lines of the report for the patient record: %1 is the field&apos;s text. Odt is the right eye, Ogche the left.</extracomment>
        <translation>Pachymetry RE: %1</translation>
    </message>
    <message>
        <source>tonométrie Odt: %1</source>
        <translation>Tonometry RE: %1</translation>
    </message>
    <message>
        <source>Tension réelle Odt: %1</source>
        <translation>Corrected IOP RE: %1</translation>
    </message>
    <message>
        <source>Pachymétrie Ogche: %1</source>
        <translation>Pachymetry LE: %1</translation>
    </message>
    <message>
        <source>tonométrie Ogche: %1</source>
        <translation>Tonometry LE: %1</translation>
    </message>
    <message>
        <source>Tension réelle Ogche: %1</source>
        <translation>Corrected IOP LE: %1</translation>
    </message>
</context>
<context>
    <name>SettingsError</name>
    <message>
        <source>Type de données incorrect pour &apos;%1&apos;</source>
        <translation>Wrong data type for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Echec à l&apos;obtention des données pour &apos;%1&apos;</source>
        <translation>Failed to read the data for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Formule illisible pour &apos;%1&apos;</source>
        <translation>Unreadable formula for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Echec à la définition des données pour &apos;%1&apos;</source>
        <translation>Failed to write the data for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 dans %2</source>
        <extracomment>%1 is the message, %2 the file or registry key.</extracomment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <extracomment>%1 is the message, %2 the reason, which goes on the sentence.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>erreur %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>Echec à l&apos;obtention des données</source>
        <translation>Failed to read the data</translation>
    </message>
    <message>
        <source>Echec à la définition des données</source>
        <translation>Failed to write the data</translation>
    </message>
</context>
<context>
    <name>tensival::FormulaEditor</name>
    <message>
        <source>Formule, avant la pachymétrie</source>
        <translation>Formula, before the pachymetry</translation>
    </message>
    <message>
        <source>pachymétrie</source>
        <translation>pachymetry</translation>
    </message>
    <message>
        <source>Formule, entre la pachymétrie et la tonomètrie</source>
        <translation>Formula, between the pachymetry and the tonometry</translation>
    </message>
    <message>
        <source>tonomètrie</source>
        <translation>tonometry</translation>
    </message>
    <message>
        <source>Formule, après la tonomètrie</source>
        <translation>Formula, after the tonometry</translation>
    </message>
    <message>
        <source>&amp;Restaurer</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Formule de calcul</source>
        <translation>Calculation formula</translation>
    </message>
    <message>
        <source>Formule fixée par votre organisation.</source>
        <translation>Formula set by your organisation.</translation>
    </message>
    <message>
        <source>Formule recommandée par votre organisation.</source>
        <translation>Formula recommended by your organisation.</translation>
    </message>
    <message>
        <source>Ce que donne la formule</source>
        <translation>What the formula gives</translation>
    </message>
    <message>
        <source>La formule a changé : ce que vous aviez saisi sans le valider a été remplacé.</source>
        <translation>The formula has changed: what you had typed without saving it was replaced.</translation>
    </message>
</context>
<context>
    <name>tensival::HintMark</name>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>tensival::MainWindow</name>
    <message>
        <source>en micromètres</source>
        <translation>in micrometres</translation>
    </message>
    <message>
        <source>en millimètres de mercure</source>
        <translation>in millimetres of mercury</translation>
    </message>
    <message>
        <source>&amp;Droite</source>
        <translation>&amp;Right</translation>
    </message>
    <message>
        <source>&amp;Gauche</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>&amp;Pachymétrie:</source>
        <translation>&amp;Pachymetry:</translation>
    </message>
    <message>
        <source>&amp;Tonomètrie:</source>
        <translation>&amp;Tonometry:</translation>
    </message>
    <message>
        <source>&amp;Tension réelle:</source>
        <translation>&amp;Corrected IOP:</translation>
    </message>
    <message>
        <source>Formule de calcul:</source>
        <translation>Formula in use:</translation>
    </message>
    <message>
        <source>Pachymétrie, œil droit</source>
        <translation>Pachymetry, right eye</translation>
    </message>
    <message>
        <source>Pachymétrie, œil gauche</source>
        <translation>Pachymetry, left eye</translation>
    </message>
    <message>
        <source>Tonométrie, œil droit</source>
        <translation>Tonometry, right eye</translation>
    </message>
    <message>
        <source>Tonométrie, œil gauche</source>
        <translation>Tonometry, left eye</translation>
    </message>
    <message>
        <source>Tension réelle calculée, œil droit, en millimètres de mercure</source>
        <translation>Corrected pressure, right eye, in millimetres of mercury</translation>
    </message>
    <message>
        <source>Tension réelle calculée, œil gauche, en millimètres de mercure</source>
        <translation>Corrected pressure, left eye, in millimetres of mercury</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menu</translation>
    </message>
    <message>
        <source>Modifier la formule de &amp;calcul</source>
        <translation>Change the calculation &amp;formula</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;A propos</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Tensival %1 — correction de la tension oculaire par la pachymétrie</source>
        <translation>Tensival %1 — eye pressure corrected for corneal thickness</translation>
    </message>
    <message>
        <source>Tensival utilise la formule d&apos;origine jusqu&apos;à sa fermeture ; la formule enregistrée reste telle quelle tant qu&apos;aucune autre n&apos;est validée.</source>
        <translation>Tensival uses the built-in formula until it is closed; the stored formula stays as it is until another one is saved.</translation>
    </message>
    <message>
        <source>Le rapport n&apos;a pas pu être copié dans le presse-papiers</source>
        <translation>The report could not be copied to the clipboard</translation>
    </message>
    <message>
        <source>L&apos;aide est introuvable : %1</source>
        <translation>The help cannot be found: %1</translation>
    </message>
    <message>
        <source>&amp;Nouveau patient</source>
        <translation>&amp;New patient</translation>
    </message>
    <message>
        <source>L&apos;aide n&apos;a pas pu être ouverte : %1</source>
        <translation>The help could not be opened: %1</translation>
    </message>
    <message>
        <source>L&apos;aide n&apos;a pas pu être ouverte : %1
Windows : %2</source>
        <extracomment>%2 is what Windows said, a sentence of its own.</extracomment>
        <translation>The help could not be opened: %1
Windows: %2</translation>
    </message>
    <message>
        <source>Chiffres uniquement</source>
        <translation>Digits only</translation>
    </message>
    <message>
        <source>Tensival utilise à la place la formule fixée par votre organisation.</source>
        <translation>Tensival uses the formula set by your organisation instead.</translation>
    </message>
    <message>
        <source>Tensival utilise à la place la formule que vous avez enregistrée.</source>
        <translation>Tensival uses the formula you saved instead.</translation>
    </message>
    <message>
        <source>Tensival utilise la formule recommandée par votre organisation jusqu&apos;à sa fermeture ; la formule enregistrée reste telle quelle tant qu&apos;aucune autre n&apos;est validée.</source>
        <translation>Tensival uses the formula recommended by your organisation until it is closed; the stored formula stays as it is until another one is saved.</translation>
    </message>
    <message>
        <source>Tensival utilise à la place la formule recommandée par votre organisation.</source>
        <translation>Tensival uses the formula recommended by your organisation instead.</translation>
    </message>
    <message>
        <source>Tensival utilise à la place la formule d&apos;origine.</source>
        <translation>Tensival uses the built-in formula instead.</translation>
    </message>
    <message>
        <source>Co&amp;pier le compte rendu</source>
        <translation>Copy the &amp;report</translation>
    </message>
    <message>
        <source>Compte rendu retiré du presse-papiers</source>
        <translation>Report withdrawn from the clipboard</translation>
    </message>
    <message>
        <source>Compte rendu copié dans le presse-papiers à %1</source>
        <extracomment>%1 is the local time, as 14:05.</extracomment>
        <translation>Report copied to the clipboard at %1</translation>
    </message>
</context>
</TS>
