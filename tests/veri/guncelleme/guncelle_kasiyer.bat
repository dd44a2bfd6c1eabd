@echo off
set "GUNLUK=%~dp0guncelle.log"
echo [%date% %time%] guncelleme basliyor> "%GUNLUK%"
ping -n 4 127.0.0.1 >nul
echo kurulum: "C:\Users\ayse\AppData\Local\Temp\Tarvelo-guncelleme\Tarvelo-Kurulum-0.4.43.exe">> "%GUNLUK%"
"C:\Users\ayse\AppData\Local\Temp\Tarvelo-guncelleme\Tarvelo-Kurulum-0.4.43.exe" /VERYSILENT /NORESTART /yenidenac=kasiyer >> "%GUNLUK%" 2>&1
set KOD=%errorlevel%
echo cikis kodu: %KOD% >> "%GUNLUK%"
if "%KOD%"=="2" (
  echo kurulum iptal edildi, program acilmiyor>> "%GUNLUK%"
  exit /b 2
)
if not "%KOD%"=="0" (
  echo kurulum basarisiz ^(kod %KOD%^), program acilmiyor>> "%GUNLUK%"
  exit /b 1
)
exit /b 0
