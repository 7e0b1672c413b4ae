<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ZyADTreeWidgetItem</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>ZyFileReader</name>
    <message>
        <source>No file was given.</source>
        <translation>Aucun fichier n&apos;a été indiqué.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a file.</source>
        <translation>%1 est un tube nommé, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a file.</source>
        <translation>%1 est une socket, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes.</source>
        <translation>%1 dépasse %2 octets.</translation>
    </message>
</context>
<context>
    <name>ZyFileWriter</name>
    <message>
        <source>No file was given.</source>
        <translation>Aucun fichier n&apos;a été indiqué.</translation>
    </message>
    <message>
        <source>%1 cannot be created: %2</source>
        <translation>%1 ne peut pas être créé : %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>the content could not be made</source>
        <translation>le contenu n&apos;a pas pu être produit</translation>
    </message>
</context>
<context>
    <name>ZyLanguage</name>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
</context>
<context>
    <name>ZyLogsUnit</name>
    <message>
        <source>The log file has reached %1 bytes today: further lines are dropped until the next day.</source>
        <translation>Le fichier journal a atteint %1 octets aujourd&apos;hui : les lignes suivantes sont ignorées jusqu&apos;au lendemain.</translation>
    </message>
    <message>
        <source>The log file %1 could not be written (%2): nothing more is written to it today.</source>
        <translation>Le fichier journal %1 n&apos;a pas pu être écrit (%2) : plus rien n&apos;y est écrit aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>The log file cannot be opened: %1</source>
        <translation>Le fichier journal ne peut pas être ouvert : %1</translation>
    </message>
</context>
<context>
    <name>ZyTreeWidget</name>
    <message>
        <source>Export as CSV...</source>
        <translation>Exporter en CSV...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unable to export to </source>
        <translation>Impossible d&apos;exporter vers </translation>
    </message>
</context>
<context>
    <name>ZyZoomImage</name>
    <message>
        <source>Save image...</source>
        <translation>Enregistrer l&apos;image...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>JPEG Image (*.jpg)</source>
        <translation>Image JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unable to open file for writing</source>
        <translation>Impossible d&apos;ouvrir le fichier en écriture</translation>
    </message>
</context>
</TS>
