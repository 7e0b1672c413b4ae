<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ZyLumatrekTr</name>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Les deux</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Free flow</source>
        <translation>Flux libre</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>Embarqué</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Contrôle d&apos;accès</translation>
    </message>
    <message>
        <source>Urban free flow</source>
        <translation>Flux libre urbain</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Auto (infrared light)</source>
        <translation>Auto (lumière infrarouge)</translation>
    </message>
    <message>
        <source>Auto (white light)</source>
        <translation>Auto (lumière blanche)</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Gantry</source>
        <translation>Portique</translation>
    </message>
    <message>
        <source>Lateral</source>
        <translation>Latéral</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>In phase</source>
        <translation>En phase</translation>
    </message>
    <message>
        <source>Out of phase</source>
        <translation>Déphasé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Pleine</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Pas d&apos;image</translation>
    </message>
    <message>
        <source>CIF (352x288)</source>
        <translation>CIF (352x288)</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>La plus petite</translation>
    </message>
    <message>
        <source>ANPR sensor</source>
        <translation>Capteur LAPI</translation>
    </message>
    <message>
        <source>Context sensor</source>
        <translation>Capteur de contexte</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>USA</source>
        <translation>États-Unis</translation>
    </message>
    <message>
        <source>French Army</source>
        <translation>Armée française</translation>
    </message>
    <message>
        <source>France garage</source>
        <translation>France garage</translation>
    </message>
    <message>
        <source>France temporary plate</source>
        <translation>France plaque temporaire</translation>
    </message>
    <message>
        <source>Germany temporary plate</source>
        <translation>Allemagne plaque temporaire</translation>
    </message>
    <message>
        <source>French agricole</source>
        <translation>France agricole</translation>
    </message>
    <message>
        <source>Monaco rear plates</source>
        <translation>Monaco plaques arrière</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Asie</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Afrique</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Amérique du Nord</translation>
    </message>
    <message>
        <source>Central America</source>
        <translation>Amérique centrale</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Amérique du Sud</translation>
    </message>
    <message>
        <source>Middle East</source>
        <translation>Moyen-Orient</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>Autriche</translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation>Lettonie</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message>
        <source>Corsica</source>
        <translation>Corse</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation>Algérie</translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation>Afrique du Sud</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>Irlande</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>Hongrie</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>Croatie</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italie</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Espagne</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>Suisse</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Pologne</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Danemark</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slovaquie</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Mexique</translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation>Belgique</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norvège</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Pays-Bas</translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation>Luxembourg</translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>Brésil</translation>
    </message>
    <message>
        <source>Czech Republic</source>
        <translation>République tchèque</translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation>Malaisie</translation>
    </message>
    <message>
        <source>Romania</source>
        <translation>Roumanie</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Suède</translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation>Bulgarie</translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation>Slovénie</translation>
    </message>
    <message>
        <source>Russia</source>
        <translation>Russie</translation>
    </message>
    <message>
        <source>Belorussia</source>
        <translation>Biélorussie</translation>
    </message>
    <message>
        <source>Chile</source>
        <translation>Chili</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Israël</translation>
    </message>
    <message>
        <source>Albania</source>
        <translation>Albanie</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Turquie</translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation>Lituanie</translation>
    </message>
    <message>
        <source>Bosnia Herzegovina</source>
        <translation>Bosnie-Herzégovine</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation>Colombie</translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation>Porto Rico</translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation>Qatar</translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation>Argentine</translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>United Arab Emirates</source>
        <translation>Émirats arabes unis</translation>
    </message>
    <message>
        <source>Finland</source>
        <translation>Finlande</translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation>Maroc</translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation>Arabie saoudite</translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation>Nouvelle-Calédonie</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>Australie</translation>
    </message>
    <message>
        <source>Andorra</source>
        <translation>Andorre</translation>
    </message>
    <message>
        <source>Greece</source>
        <translation>Grèce</translation>
    </message>
    <message>
        <source>Holy See</source>
        <translation>Saint-Siège</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>Islande</translation>
    </message>
    <message>
        <source>India</source>
        <translation>Inde</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japon</translation>
    </message>
    <message>
        <source>China</source>
        <translation>Chine</translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation>Chypre</translation>
    </message>
    <message>
        <source>Malta</source>
        <translation>Malte</translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation>Estonie</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>Monténégro</translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation>Tunisie</translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation>Saint-Marin</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>Serbie</translation>
    </message>
    <message>
        <source>Liechtenstein</source>
        <translation>Liechtenstein</translation>
    </message>
    <message>
        <source>Canada - British Columbia</source>
        <translation>Canada - Colombie-Britannique</translation>
    </message>
    <message>
        <source>Canada - New Brunswick</source>
        <translation>Canada - Nouveau-Brunswick</translation>
    </message>
    <message>
        <source>Canada - Newfoundland and Labrador</source>
        <translation>Canada - Terre-Neuve-et-Labrador</translation>
    </message>
    <message>
        <source>Canada - Nova Scotia</source>
        <translation>Canada - Nouvelle-Écosse</translation>
    </message>
    <message>
        <source>Canada - Ontario</source>
        <translation>Canada - Ontario</translation>
    </message>
    <message>
        <source>Canada - Prince Edward Island</source>
        <translation>Canada - Île-du-Prince-Édouard</translation>
    </message>
    <message>
        <source>Canada - Québec</source>
        <translation>Canada - Québec</translation>
    </message>
    <message>
        <source>Canada - Northwest Territories</source>
        <translation>Canada - Territoires du Nord-Ouest</translation>
    </message>
    <message>
        <source>Puerto Rico - Front plates</source>
        <translation>Porto Rico - Plaques avant</translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation>Bermudes</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Géorgie</translation>
    </message>
    <message>
        <source>Ghana</source>
        <translation>Ghana</translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation>Arménie</translation>
    </message>
    <message>
        <source>Grenada (Windward Islands)</source>
        <translation>Grenade (îles du Vent)</translation>
    </message>
    <message>
        <source>Guatemala</source>
        <translation>Guatemala</translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation>Azerbaïdjan</translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation>Haïti</translation>
    </message>
    <message>
        <source>Bahamas</source>
        <translation>Bahamas</translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation>Bahreïn</translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation>Bangladesh</translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation>Barbade</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>Indonésie</translation>
    </message>
    <message>
        <source>Iran</source>
        <translation>Iran</translation>
    </message>
    <message>
        <source>Belize</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>Benin</source>
        <translation>Bénin</translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation>Botswana</translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation>Jamaïque</translation>
    </message>
    <message>
        <source>Brunei Darussalam</source>
        <translation>Brunéi Darussalam</translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation>Jordanie</translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation>Kenya</translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation>Koweït</translation>
    </message>
    <message>
        <source>Central African Republic</source>
        <translation>République centrafricaine</translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation>Kirghizistan</translation>
    </message>
    <message>
        <source>Lao People&apos;s Democratic Republic</source>
        <translation>République démocratique populaire lao</translation>
    </message>
    <message>
        <source>Congo</source>
        <translation>Congo</translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation>Liban</translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>Cote d&apos;Ivoire</source>
        <translation>Côte d&apos;Ivoire</translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation>Cuba</translation>
    </message>
    <message>
        <source>Madagascar</source>
        <translation>Madagascar</translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>Democratic Republic of the Congo</source>
        <translation>République démocratique du Congo</translation>
    </message>
    <message>
        <source>Mali</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>Faroe Islands</source>
        <translation>Îles Féroé</translation>
    </message>
    <message>
        <source>Dominican Republic</source>
        <translation>République dominicaine</translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation>Maurice</translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation>Équateur</translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation>Égypte</translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation>Moldavie</translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation>Fidji</translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation>Mongolie</translation>
    </message>
    <message>
        <source>Gambia</source>
        <translation>Gambie</translation>
    </message>
    <message>
        <source>Myanmar</source>
        <translation>Myanmar</translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation>Namibie</translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation>Sri Lanka</translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation>Suriname</translation>
    </message>
    <message>
        <source>Netherlands Antilles</source>
        <translation>Antilles néerlandaises</translation>
    </message>
    <message>
        <source>Swaziland</source>
        <translation>Swaziland</translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation>Nouvelle-Zélande</translation>
    </message>
    <message>
        <source>Nicaragua</source>
        <translation>Nicaragua</translation>
    </message>
    <message>
        <source>Niger</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>Syrian Arab Republic</source>
        <translation>République arabe syrienne</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation>Tadjikistan</translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation>Thaïlande</translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>The former Yugoslav Republic of Macedonia</source>
        <translation>Ex-République yougoslave de Macédoine</translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation>Papouasie-Nouvelle-Guinée</translation>
    </message>
    <message>
        <source>Togo</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>Trinidad and Tobago</source>
        <translation>Trinité-et-Tobago</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Pérou</translation>
    </message>
    <message>
        <source>Philippines</source>
        <translation>Philippines</translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation>Turkménistan</translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation>Ouganda</translation>
    </message>
    <message>
        <source>Republic of Korea</source>
        <translation>République de Corée</translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation>Rwanda</translation>
    </message>
    <message>
        <source>Alderney</source>
        <translation>Aurigny</translation>
    </message>
    <message>
        <source>Saint Lucia (Windward Islands)</source>
        <translation>Sainte-Lucie (îles du Vent)</translation>
    </message>
    <message>
        <source>Guernsey</source>
        <translation>Guernesey</translation>
    </message>
    <message>
        <source>Saint Vincent and the Grenadines (Windward Islands)</source>
        <translation>Saint-Vincent-et-les-Grenadines (îles du Vent)</translation>
    </message>
    <message>
        <source>Samoa</source>
        <translation>Samoa</translation>
    </message>
    <message>
        <source>Isle of Man</source>
        <translation>Île de Man</translation>
    </message>
    <message>
        <source>Jersey</source>
        <translation>Jersey</translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation>Sénégal</translation>
    </message>
    <message>
        <source>Tanganyika</source>
        <translation>Tanganyika</translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation>Seychelles</translation>
    </message>
    <message>
        <source>Zanzibar</source>
        <translation>Zanzibar</translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>Singapour</translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation>Ouzbékistan</translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation>Venezuela</translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation>Zambie</translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation>Zimbabwe</translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation>Bolivie</translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation>Cameroun</translation>
    </message>
    <message>
        <source>Chad</source>
        <translation>Tchad</translation>
    </message>
    <message>
        <source>Dominica (Windward Islands)</source>
        <translation>Dominique (îles du Vent)</translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation>Salvador</translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation>Érythrée</translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation>Éthiopie</translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation>Gabon</translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation>Guinée</translation>
    </message>
    <message>
        <source>Iraq</source>
        <translation>Irak</translation>
    </message>
    <message>
        <source>Libyan Arab Jamahiriya</source>
        <translation>Jamahiriya arabe libyenne</translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation>Mauritanie</translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation>Mozambique</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation>Népal</translation>
    </message>
    <message>
        <source>Panama</source>
        <translation>Panama</translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation>Somalie</translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation>Soudan</translation>
    </message>
    <message>
        <source>Viet Nam</source>
        <translation>Viet Nam</translation>
    </message>
    <message>
        <source>Virgin Islands</source>
        <translation>Îles Vierges</translation>
    </message>
    <message>
        <source>Yemen</source>
        <translation>Yémen</translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation>Cambodge</translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>Canada - Alberta</source>
        <translation>Canada - Alberta</translation>
    </message>
    <message>
        <source>Canada - Manitoba</source>
        <translation>Canada - Manitoba</translation>
    </message>
    <message>
        <source>Canada - Saskatchewan</source>
        <translation>Canada - Saskatchewan</translation>
    </message>
    <message>
        <source>Canada - Nunavut</source>
        <translation>Canada - Nunavut</translation>
    </message>
    <message>
        <source>Canada - Yukon Territory</source>
        <translation>Canada - Territoire du Yukon</translation>
    </message>
    <message>
        <source>Australia - Federal interstate</source>
        <translation>Australie - Fédéral inter-États</translation>
    </message>
    <message>
        <source>Australia - Queensland</source>
        <translation>Australie - Queensland</translation>
    </message>
    <message>
        <source>Australia - New South Wales</source>
        <translation>Australie - Nouvelle-Galles du Sud</translation>
    </message>
    <message>
        <source>Australia - Victoria</source>
        <translation>Australie - Victoria</translation>
    </message>
    <message>
        <source>Australia - South Australia</source>
        <translation>Australie - Australie-Méridionale</translation>
    </message>
    <message>
        <source>Australia - Western Australia</source>
        <translation>Australie - Australie-Occidentale</translation>
    </message>
    <message>
        <source>Australia - Tasmanie</source>
        <translation>Australie - Tasmanie</translation>
    </message>
    <message>
        <source>Australia - Australian Capital Territory</source>
        <translation>Australie - Territoire de la capitale australienne</translation>
    </message>
    <message>
        <source>Australia - Nothern Territory</source>
        <translation>Australie - Territoire du Nord</translation>
    </message>
    <message>
        <source>USA - Alaska</source>
        <translation>États-Unis - Alaska</translation>
    </message>
    <message>
        <source>USA - Alabama</source>
        <translation>États-Unis - Alabama</translation>
    </message>
    <message>
        <source>USA - Arizona</source>
        <translation>États-Unis - Arizona</translation>
    </message>
    <message>
        <source>USA - Arkansas</source>
        <translation>États-Unis - Arkansas</translation>
    </message>
    <message>
        <source>USA - California</source>
        <translation>États-Unis - Californie</translation>
    </message>
    <message>
        <source>USA - Colorado</source>
        <translation>États-Unis - Colorado</translation>
    </message>
    <message>
        <source>USA - Connecticut</source>
        <translation>États-Unis - Connecticut</translation>
    </message>
    <message>
        <source>USA - Washington DC</source>
        <translation>États-Unis - Washington D.C.</translation>
    </message>
    <message>
        <source>USA - Delaware</source>
        <translation>États-Unis - Delaware</translation>
    </message>
    <message>
        <source>USA - Florida</source>
        <translation>États-Unis - Floride</translation>
    </message>
    <message>
        <source>USA - Georgia</source>
        <translation>États-Unis - Géorgie</translation>
    </message>
    <message>
        <source>USA - Hawaii</source>
        <translation>États-Unis - Hawaï</translation>
    </message>
    <message>
        <source>USA - Idaho</source>
        <translation>États-Unis - Idaho</translation>
    </message>
    <message>
        <source>USA - Illinois</source>
        <translation>États-Unis - Illinois</translation>
    </message>
    <message>
        <source>USA - Indiana</source>
        <translation>États-Unis - Indiana</translation>
    </message>
    <message>
        <source>USA - Iowa</source>
        <translation>États-Unis - Iowa</translation>
    </message>
    <message>
        <source>USA - Kansas</source>
        <translation>États-Unis - Kansas</translation>
    </message>
    <message>
        <source>USA - Kentucky</source>
        <translation>États-Unis - Kentucky</translation>
    </message>
    <message>
        <source>USA - Louisiana</source>
        <translation>États-Unis - Louisiane</translation>
    </message>
    <message>
        <source>USA - Maine</source>
        <translation>États-Unis - Maine</translation>
    </message>
    <message>
        <source>USA - Maryland</source>
        <translation>États-Unis - Maryland</translation>
    </message>
    <message>
        <source>USA - Massachusetts</source>
        <translation>États-Unis - Massachusetts</translation>
    </message>
    <message>
        <source>USA - Michigan</source>
        <translation>États-Unis - Michigan</translation>
    </message>
    <message>
        <source>USA - Minnesota</source>
        <translation>États-Unis - Minnesota</translation>
    </message>
    <message>
        <source>USA - Mississippi</source>
        <translation>États-Unis - Mississippi</translation>
    </message>
    <message>
        <source>USA - Missouri</source>
        <translation>États-Unis - Missouri</translation>
    </message>
    <message>
        <source>USA - Montana</source>
        <translation>États-Unis - Montana</translation>
    </message>
    <message>
        <source>USA - Nebraska</source>
        <translation>États-Unis - Nebraska</translation>
    </message>
    <message>
        <source>USA - Nevada</source>
        <translation>États-Unis - Nevada</translation>
    </message>
    <message>
        <source>USA - New Hampshire</source>
        <translation>États-Unis - New Hampshire</translation>
    </message>
    <message>
        <source>USA - New Jersey</source>
        <translation>États-Unis - New Jersey</translation>
    </message>
    <message>
        <source>USA - New Mexico</source>
        <translation>États-Unis - Nouveau-Mexique</translation>
    </message>
    <message>
        <source>USA - New York</source>
        <translation>États-Unis - New York</translation>
    </message>
    <message>
        <source>USA - North Carolina</source>
        <translation>États-Unis - Caroline du Nord</translation>
    </message>
    <message>
        <source>USA - North Dakota</source>
        <translation>États-Unis - Dakota du Nord</translation>
    </message>
    <message>
        <source>USA - Ohio</source>
        <translation>États-Unis - Ohio</translation>
    </message>
    <message>
        <source>USA - Oklahoma</source>
        <translation>États-Unis - Oklahoma</translation>
    </message>
    <message>
        <source>USA - Oregon</source>
        <translation>États-Unis - Oregon</translation>
    </message>
    <message>
        <source>USA - Pennsylvania</source>
        <translation>États-Unis - Pennsylvanie</translation>
    </message>
    <message>
        <source>USA - Rhode Island</source>
        <translation>États-Unis - Rhode Island</translation>
    </message>
    <message>
        <source>USA - South Carolina</source>
        <translation>États-Unis - Caroline du Sud</translation>
    </message>
    <message>
        <source>USA - South Dakota</source>
        <translation>États-Unis - Dakota du Sud</translation>
    </message>
    <message>
        <source>USA - Tennessee</source>
        <translation>États-Unis - Tennessee</translation>
    </message>
    <message>
        <source>USA - Texas</source>
        <translation>États-Unis - Texas</translation>
    </message>
    <message>
        <source>USA - Utah</source>
        <translation>États-Unis - Utah</translation>
    </message>
    <message>
        <source>USA - Vermont</source>
        <translation>États-Unis - Vermont</translation>
    </message>
    <message>
        <source>USA - Virginia</source>
        <translation>États-Unis - Virginie</translation>
    </message>
    <message>
        <source>USA - Washington</source>
        <translation>États-Unis - Washington</translation>
    </message>
    <message>
        <source>USA - West Virginia</source>
        <translation>États-Unis - Virginie-Occidentale</translation>
    </message>
    <message>
        <source>USA - Wisconsin</source>
        <translation>États-Unis - Wisconsin</translation>
    </message>
    <message>
        <source>USA - Wyoming</source>
        <translation>États-Unis - Wyoming</translation>
    </message>
</context>
</TS>
