-- The maker's newest published version of the main program.
INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('11', '3.0.0');
