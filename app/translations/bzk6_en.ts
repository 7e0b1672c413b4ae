<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CameraTreeFill</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Plate Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Reliability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Reliability for characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min char width for static decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min plate width for static decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min recognitions for static decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min recognitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max no plate before decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kb/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate cropped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area of interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclusive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclusive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 lines plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trailer plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple plates reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detects focus automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reemit decisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reliability threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout after EndPlate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate on IO In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO in pulse mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for IO triggers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Plate Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Plate Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>secured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not secured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DGPR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty plates detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty plates detection ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export on RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Plate height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Plate width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Plate height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Plate width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded - &lt;a href=&apos;%1&apos;&gt;Save&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOT loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOT initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enslavement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max time without decision before reinit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time to wait before election</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate hysteresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find &apos;cameras&apos; element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find &apos;camera&apos; element with ID=%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find &apos;classification/data&apos; element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Classification configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classification configuration (*.classConfig)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file for writing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineSensor</name>
    <message>
        <source>The address %1 is not supported: give an IPv4 address or a host name, optionally followed by a colon and a port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port of %1 is not valid: give a number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigTreeFill</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time gap with this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to detection loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to barrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>802.1X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ping test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval (minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No DNS server defined, the sensor won&apos;t be able to access to named servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No NTP server defined, the sensor&apos;s clock won&apos;t be on time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicast DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hostname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP streaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FYB port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FYB secured port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KGV Command port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KGV Streaming port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KGV Time port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First 802.1Q VLAN interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second 802.1Q VLAN interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VLAN Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set by the DHCP configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicast discover clients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HttpPush</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not provided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific protocols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nedap GenericBadge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moobyl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;B Free flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AmanoOne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send only triggerResult</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lane ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only triggerResults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default impulse mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default impulse duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum input impulse duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slaves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR slave position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR slave covering zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Brondmere RVD server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogANPRSettings</name>
    <message>
        <source>ANPR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contexts : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate position :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 lines plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trailer plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple plates reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reemit decisions every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This context is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This context is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting and VehicleDetection cannot be enabled at the same time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting cannot be enabled in Free flow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAVARSettings</name>
    <message>
        <source>Enable AVAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for this sensor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect securely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for the secondary sensor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVAR is enabled but secondary sensor address is not set.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAmanoOneSettings</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAmanoOneSettingsClass</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send only triggerResults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAutoExposureSettings</name>
    <message>
        <source>Auto exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable auto exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction speed :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogCamerasSettings</name>
    <message>
        <source>Cameras synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogCertificate</name>
    <message>
        <source>Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a client certificate to authenticate to the sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Certificate  file (PEM) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Private Key file (PEM) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Note : if you set here a pair Certificate/private key, it will be used for connection to the sensor.&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;If no client certificate is specified, none is sent to the sensor (no system certificate store is searched).&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogChangePassword</name>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Password : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password (confirm) : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter the same password twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new password could not be stored: the machine-wide settings cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogCheckPassword</name>
    <message>
        <source>BZK - Enter Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogClassification</name>
    <message>
        <source>Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Classification config file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select configuration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file (too big)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDGPRSettings</name>
    <message>
        <source>Direction : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection ratio for empty plates :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read empty plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDNSServers</name>
    <message>
        <source>DNS servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 3 :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDatabaseSettings</name>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Database (mandatory for ZOD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always open : will open barrier for every plate read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match tolerance :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDeviceSettings</name>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to detection loop :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to barrier :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDisplayConfig</name>
    <message>
        <source>Display configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Covering Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Slave Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogEnslavementAdvancedSettings</name>
    <message>
        <source>Enslavement advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max time without decision before reinit :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time to wait before election :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate hysteresis :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max gain :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> db</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogEnslavementSettings</name>
    <message>
        <source>Enslavement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Enslavement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Mode Switch : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogFTPSettings</name>
    <message>
        <source>Enable FTP export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogHttpPushFilter</name>
    <message>
        <source>Create message filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogHttpPushSettings</name>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogIOSettings</name>
    <message>
        <source>IO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO Mode : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Duration : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Mode : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum duration for change detection :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLedSettings</name>
    <message>
        <source>LED Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bracketing mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eco mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLightingsSettings</name>
    <message>
        <source>Lightings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLockPassword</name>
    <message>
        <source>Lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter password to lock the sensor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMasterSlaveSettings</name>
    <message>
        <source>Master / Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave ANPR Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC Address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave Sensor Position : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Covering Zone Width : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave Context Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select at least one ANPR slave or one context slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid ANPR MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Context MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMoobylSettings</name>
    <message>
        <source>Activate Moobyl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMulticastDNSSettings</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hostname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid hostname: letters, digits and hyphen only.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNTPServers</name>
    <message>
        <source>NTP servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server 3 :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNedapSettings</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hostname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum retry :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address can&apos;t be empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNetworkAdvancedSettings</name>
    <message>
        <source>Network advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Networks can only be scanned if the sensor has first been configured as &quot;client&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSID :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyphrase : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi Client :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi Access Point :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast SSID : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First 802.1Q VLAN interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VLAN ID :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second 802.1Q VLAN interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add route...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan wifi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 : Invalid IP address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 : Invalid IP mask.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 : Invalid gateway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 2 VLANs can&apos;t have the same ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several routes have the same id: the sensor cannot tell them apart, so the routes cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNetworkRoute</name>
    <message>
        <source>Add a route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination can&apos;t be empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNetworkScanWifi</name>
    <message>
        <source>Wifi scan results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNetworkSettings</name>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;reset&apos;&gt;Reset to default&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable non secured connections, port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secured port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HXDQ HTTP ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable secured connections, port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security profile (for secured connections with PXR or HXDQ) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP Streaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;edit&apos;&gt;Edit...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicast discover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS servers are set by the DHCP configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No DNS server defined, the sensor won&apos;t be able to access to named servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No NTP server defined, the sensor&apos;s clock won&apos;t be on time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No unicast discover client defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes made in this dialog will not be sent if you open the advanced parameters. Open them anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid subnet mask.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid broadcast address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid gateway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicast discover client %1 : the port must be a number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicast discover client %1 : an IPv6 address with a port is written [address]:port.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogOCRSettings</name>
    <message>
        <source>OCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note : It is highly recommended to not modify these parameters, which should be modified only by Brondmere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max plate width : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max plate height : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min plate width : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min plate height : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom plate width : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min reliability : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min char width for static decision : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min plate width for static decision : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min recognitions for static decision : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min recognitions :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max no plate before decision : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to default values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The zoom plate width must be between min plate width and max plate width.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogOptions</name>
    <message>
        <source>BZK - Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in video buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable hardware rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to relaunch the application for the changes to take effect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogProjectorSettings</name>
    <message>
        <source>Projector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize with :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bracketing :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> µs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low delay :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRS232Settings</name>
    <message>
        <source>Serial output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time spent by the bit on the bus (μs) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D0 and D1 voltage in inactive state (V) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRSAPrivateKey</name>
    <message>
        <source>Change plate encryption private key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A key is already configured. &lt;a href=&apos;erase&apos;&gt;Erase configured key&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New RSA private key file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember this key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the private key will be saved in %1, crypted with a secret AES256 key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open RSA key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The private key is in use until the program ends, but it could not be remembered for the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load private key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRVDSettings</name>
    <message>
        <source>Enable RVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not use default Brondmere RVD server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RVD Server URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore certificate errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This address must be the RVD Server address, followed by &apos;/rvd/sensor&apos;.&lt;br/&gt;Example : &lt;b&gt;http://192.168.1.10:8080/rvd/sensor&lt;/b&gt;&lt;br/&gt;Note that the port must be the one configured at installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address is invalid, maybe missing trailing / ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRecognitionGroup</name>
    <message>
        <source>Detections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display plate rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recogniton image (click to view full size image)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare signature with...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%iDate|%nTime|%nType|Decision|Context|Reliability|Direction|Plate Size|Plate Angle|Plate Occurrence|Background colour|%nPXRMsg|%nSave image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR Decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DGPR Decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classification Decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature Decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>class %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save signature...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interdistance : %1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interdistance : %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a PXRMsg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXRMsg (*.pxrmsg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no image in this decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jpeg image (*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no context image in this decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no signature data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature (*.sign)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file for writing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRestoreSettings</name>
    <message>
        <source>Restore Configuration from File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration File : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file to restore the configuration of this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is too big</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSBFreeFlowSettings</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSBFreeFlowSettingsClass</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSaveVideoBuffer</name>
    <message>
        <source>Save video buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save video around current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all video buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save video buffer while in real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record a video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brondmere Rec Files (*.rec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSectionSettings</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL is invalid, maybe missing trailing / ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSecurity</name>
    <message>
        <source>Security - change certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate common name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate organization name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : from :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : to :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a new certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a PFX file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PFX file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Certificate  file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Private Key file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Certificate Authority file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;save&apos;&gt;Save as PXRMsg...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open PFX file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Certifcate file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Private key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Certificate authority file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSecurity8021X</name>
    <message>
        <source>Current configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication method :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate common name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate organization name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : from :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : to :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a PFX file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Certificate  file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Private Key file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL Certificate Authority file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PFX file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;save&apos;&gt;Save as PXRMsg...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the 802.1X authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open PFX file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Certifcate file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Private key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open Certificate authority file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSecurityBase</name>
    <message>
        <source>dd/MM/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This request switches off %1 on the sensor. Send it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXRMsg (*.pxrmsg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSecurityLock</name>
    <message>
        <source>Security - change lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current hint :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password (1) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password (2) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password hint :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning : A password reset is only possible by returning the camera to the factory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;save&apos;&gt;Save as PXRMsg...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A password is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no password set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New passwords are not the same</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSecurityRSA</name>
    <message>
        <source>Security - crypt plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current hint :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSA public key file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;save&apos;&gt;Save as PXRMsg...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note : you can specify the private key to BZK, in &lt;a href=&apos;here&apos;&gt;Change plate encryption private key&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plates are encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plates are not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open RSA key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the plate encryption</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSelectSensor</name>
    <message>
        <source>Select a Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Lumatek4 cannot be slave.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A primary Lumatek3 cannot be slave.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a sensor in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the sensor you are configuring.
You must select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a %1 sensor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSpeedSettings</name>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation context :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation angle :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view width :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters to use :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height &amp; angle (best)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height &amp; field of view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation angle &amp; field of view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view only (not recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation height cannot be set to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation angle cannot be set to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field of view cannot be set to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogStats</name>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogStillPictureSettings</name>
    <message>
        <source>Still picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable still picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image size :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate image cropped : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Still picture&apos; cannot be changed when the plateFingerprint algorithm is activated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTestPingSettings</name>
    <message>
        <source>Test ping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test interval :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTibaSettings</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTibaSettingsClass</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lane ID :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send only triggerResults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTriggerSettings</name>
    <message>
        <source>Trigger settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reliability threshold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End plate timeout :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate on IO in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger timeout :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogUnicastDiscoverClients</name>
    <message>
        <source>Unicast discover clients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client 2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client 3 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client 4 :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogVideoStreamSettings</name>
    <message>
        <source>Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable video stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image size :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framerate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Kb/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogWait</name>
    <message>
        <source>BZK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to sensor %1:%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending request, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Unable to get Certificate revocation list (CRL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certificate is not yet valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certificate has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   One certification in the certification chain is auto signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certification chain is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certificate has been revoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Invalid Certificate Authority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certificate was not issued for this address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
   Certificate could not be verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect : SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Settings</name>
    <message>
        <source>The sensor does not have these settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor&apos;s configuration repeats this element: the sensor cannot tell the copies apart, so these settings cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAreaOfInterest2</name>
    <message>
        <source>Area of interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Area of interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclusion : read plates only inside this area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclusion : don&apos;t read plates inside this area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No image could be acquired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The zone repeats a point&apos;s name: the sensor cannot tell those points apart, so the zone cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGetImage</name>
    <message>
        <source>GetImage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMsg</name>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMsgs</name>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXRMsg (*.pxrmsg)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoTreeFill</name>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config modifications forbidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports POE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (CPU: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total reboots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected reboots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carrier board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANPR Engine version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance validation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports IR Cut filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lightings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypted plates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plates encryption key hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>802.1X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate common name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate organization name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate validity : to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd/MM/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Msg drops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average video packet size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min video packet size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max video packet size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max video frame duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min video frame duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average video frame duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay for New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay for Decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay for End</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LightingTreeFill</name>
    <message>
        <source>Lighting sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bracketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eco mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power high value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power low value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse delay high value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse delay low value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message>
        <source>Internal LED board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External projector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown light source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelStatistics</name>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OBK</name>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor must be locked to change its configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Secured connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Unsecured connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor LOCKED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot connect to sensor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow configuration changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbid configuration changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No information has been received from this sensor yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file to save the configuration of this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXRMsg Files (*.pxrmsg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while saving the read-only informations of this sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while saving the configuration of this sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file to save the XSD of this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XSD Files (*.xsd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while saving the XSD of this sensor : unable to create file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file to save the XSD documentation of this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Files (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentation generation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file to save the traces of this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TXT Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get XSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer holds no schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting history (%1)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answered message has no Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to send the message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is too big</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor now uses a new network configuration.
You need to reconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 v%2.%3.%4.%5<byte value="xd"/>
<byte value="xd"/>
Build %6<byte value="xd"/>
Build date : %7 %8<byte value="xd"/>
<byte value="xd"/>
%9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration and monitoring of licence-plate recognition sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request done at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Image requested at epoch time %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Image received at epoch time %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Difference : %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to reboot this sensor ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration modications are forbidden. Are you sure you want to allow them ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config modifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to change config modifications status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a NTP server address to test if the sensor is able to connect to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test NTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor is able to connect to this NTP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the URL where the FUP3 can be downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not possible to lock a password-protected sensor in unsecured connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter timeout in ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force triggerID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter triggerId</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select camera for triggerOn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter PIN code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN (leave empty to remove current PIN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter APN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APN (leave empty to remove current APN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set SIM configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while saving the traces of this sensor : unable to create file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown PXRMsg trace format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get old Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get extra file Traces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OBKClass</name>
    <message>
        <source>BZK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Configuration to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Configuration from File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traces Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save video buffer...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save read-only informations to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save XSD to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save XSD documentation to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save sensor traces history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send synchronous message...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send asynchronous message...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test NTP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get current log...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger on...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger off...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open barrier...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change plate encryption private key...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger on (advanced)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger timeout...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install application...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalibrate optics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update firmware from URL...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbid configuration changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error : no answer from equipment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : action failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning : some parts of the message have failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root element &quot;%1&quot;, status &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root element &quot;%1&quot;, no status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the request is too large for the connection (%1 bytes); it was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecognitionManager</name>
    <message>
        <source>[Crypted]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingControl</name>
    <message>
        <source>Record a video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brondmere Rec Files (*.rec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to record the video stream to file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording video stream to file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording to file %1 has stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SchemaDoc</name>
    <message>
        <source>Possible values:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Possible values:&lt;/b&gt; &lt;li&gt;%1 to %2&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityFile</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is too big</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PFX file (*.pfx);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TreeFill</name>
    <message>
        <source>Activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not activated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetCameraSettings</name>
    <message>
        <source>Vertically flip image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Mode : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black and white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus cannot be modified when IRCut is automatic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus cannot be modified when the ANPR algorithm automatically detects it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macro Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect focus...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning : autofocus is activated. Click &lt;a href=&quot;bla&quot;&gt;here&lt;/a&gt; to desactivate autofocus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: rgb(255, 0, 0);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhance contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exp Comp : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iris+Gain : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpness :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White balance :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metering :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(IRCut is on)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(IRCut is off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(IRCut is automatic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(IRCut is unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;enslavement&quot;&gt;Enslavement&lt;/a&gt; is controlling the color mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;autoExposure&quot;&gt;Auto exposure&lt;/a&gt; is controlling the color mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;enslavement&apos;&gt;Enslavement&lt;/a&gt; is enabled. Shutter, iris and gain are automatic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;enslavement&apos;&gt;Enslavement&lt;/a&gt; is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;autoExposure&apos;&gt;Auto exposure&lt;/a&gt; is enabled. Shutter, iris and gain are automatic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;autoExposure&apos;&gt;Auto exposure&lt;/a&gt; is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(digital)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(optical)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for focus detection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetComboDoc</name>
    <message>
        <source>Current value: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetConnect</name>
    <message>
        <source>WidgetConnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secured connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore SSL errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect read only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an IP address to connect to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter here the connect options you need. You can for example set specific ports for KGV sensors.
Example:
commandPort=11011;timePort=10000</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetFTPServerSettings</name>
    <message>
        <source>Protocol :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retries :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File syntax :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;ex&apos;&gt;(example)&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context files :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ; syntax :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor is able to connect to this FTP server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetGeneralSettings</name>
    <message>
        <source>%nProperty|%nValue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetHttpPushServerSettings</name>
    <message>
        <source>Server #?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server #%1&lt;br/&gt;&lt;br/&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server is not using an HTTPS connection despite a certificate is provided.&lt;br/&gt;Continue anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a public certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificates (*.pem *.PEM *.crt *.CRT);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several servers have this id: the sensor cannot tell them apart, so they cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetImageBase</name>
    <message>
        <source>class %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetRecognitionPreview</name>
    <message>
        <source>WidgetRecognitionPreview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14:32:55 : 123ABC (F) - 75% - 84x25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 km/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master/Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(slave)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(master)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger off (ID=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger on, timeout=%2ms (ID=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger on (ID=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO state changed (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection without decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetRecognitions</name>
    <message>
        <source>WidgetRecognitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%nProperty|%nAverage Value|Acceptable Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reliability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate occurence</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetSettings</name>
    <message>
        <source>WidgetSettings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetTraces</name>
    <message>
        <source>WidgetTraces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetVideoPlayer</name>
    <message>
        <source>Video options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record real time...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save video buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave sensor not connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZyFileWriter</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
